/*
 * Tests the widget-free forms behind the camera editors. The mode-configuration form splits a
 * document's modes into lists by mode number and merges them back. The profile form maps a mode's
 * M0 commands, exposures and static registers to rows by position. The camera-setting form stages
 * nested edits until their saves reach its document. Mode builds entries that differ only by name,
 * number and MinALS, and Names turns a list into names for order checks.
 */
#include "settings/cameraswitching/CameraModeConfigurationForm.h"
#include "settings/cameraswitching/CameraModeProfileForm.h"
#include "settings/cameraswitching/CameraSettingForm.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the name, mode number and MinALS are set; every other field keeps the CameraSettingALS
// defaults.
CameraSettingALS Mode(const std::string& name, int32_t number, int32_t minAls)
{
    CameraSettingALS mode;
    mode.m_sName = name;
    mode.m_iMode = number;
    mode.m_iMinALS = minAls;
    return mode;
}

std::vector<std::string> Names(const std::vector<CameraSettingALS>& modes)
{
    std::vector<std::string> names;
    for (const CameraSettingALS& mode : modes)
        names.push_back(mode.m_sName);
    return names;
}

TEST(CameraModeConfigurationForm, KeepsModesOfOtherNumbersInPlace)
{
    TempFolder folder;
    ZqvCameraSettingManager document;
    document.m_arrCameraSettingALS
        = { Mode("a", 0, 0), Mode("two", 2, 0), Mode("b", 1, 0), Mode("c", 0, 5), Mode("minus", -1, 0) };
    ASSERT_TRUE(document.ExportToFile(folder / "in.xml"));

    // Only modes 0 and 1 get lists. Merged keeps modes of other numbers where they stood and
    // refills the slots of modes 0 and 1 with list 0 and then list 1. Here those slots are
    // positions 0, 2 and 3, which become a, c and b.
    CameraModeConfigurationForm form;
    ASSERT_EQ(form.Open(folder / "in.xml"), CameraSettingLoad::Imported);
    EXPECT_EQ(Names(form.List(0)), (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(Names(form.List(1)), (std::vector<std::string> { "b" }));
    EXPECT_EQ(Names(form.Merged().m_arrCameraSettingALS), (std::vector<std::string> { "a", "two", "c", "b", "minus" }));

    // A failed import changes neither the lists nor the kept modes.
    TempFolder::WriteFile(folder / "bad.xml", "<nope");
    EXPECT_FALSE(form.Import(folder / "bad.xml"));
    // Index 1 of list 0 is c, so Minus removes only c from the merged document.
    form.Select(0, 1);
    ASSERT_TRUE(form.Minus(0));
    EXPECT_EQ(Names(form.Merged().m_arrCameraSettingALS), (std::vector<std::string> { "a", "two", "b", "minus" }));
}

TEST(CameraModeConfigurationForm, SortCopyNamingAndTicks)
{
    CameraModeConfigurationForm form;
    // Nothing selected since opening copies position 0; in an empty list the defaults.
    EXPECT_EQ(form.Plus(0, ""), "Name can not be empty");
    // The first entry of an empty list takes the form's defaults, which include a MaxALS of 65000.
    EXPECT_EQ(form.Plus(0, "first"), "");
    EXPECT_EQ(form.List(0)[0].m_iMaxALS, 65000);
    form.List(0)[0].m_iMinALS = 5;
    EXPECT_EQ(form.Plus(0, "FIRST"), ""); // a copy of "first": same MinALS, name with -Copy
    // The suffix comes from the name clash and not from copying: "other" is a copy too but keeps
    // its name. So "FIRST" clashes with "first" even though only the case differs.
    EXPECT_EQ(Names(form.List(0)), (std::vector<std::string> { "first", "FIRST-Copy" }));
    form.Select(0, 1);
    form.SetEnabled(0, 1, true);
    EXPECT_TRUE(form.List(0)[1].m_bEnable);
    form.List(0)[1].m_iMinALS = 3;
    EXPECT_EQ(form.Plus(0, "other"), ""); // copies the selected entry (MinALS 3), then sorts
    // After the copy, the list is sorted by MinALS: the two entries at 3 come before "first" at 5.
    // Every entry of list 0 has mode number 0.
    EXPECT_EQ(Names(form.List(0)), (std::vector<std::string> { "other", "FIRST-Copy", "first" }));
    EXPECT_EQ(form.List(0)[0].m_iMode, 0);

    form.List(1) = { Mode("", 1, 0), Mode("", 1, 0) };
    // Entries with empty names are offered as "Name" followed by their index.
    EXPECT_EQ(form.NameEntries(1), (std::vector<std::string> { "Name 0", "Name 1" }));

    form.ThresholdChanged("5000");
    EXPECT_EQ(form.Threshold(), 5000);
    // Leaving the field with 0 is refused and sets the threshold to 10. Minus on list 1 fails
    // because nothing is selected there.
    EXPECT_FALSE(form.ThresholdLeft("0"));
    EXPECT_EQ(form.Threshold(), 10);
    EXPECT_FALSE(form.Minus(1));
}

TEST(CameraModeProfileForm, RowsBoundToEntriesByPosition)
{
    CameraSettingALS mode;
    mode.m_arrM0Setting = { "A", "B", "C" };
    CameraSettingProfile both;
    both.m_arrIRSetting = { { 0x9A200A, 100 }, { 0x9A2009, 2 }, { 77, 1 } };
    both.m_arrColorSetting = { { 0x9A200A, 5 } };
    CameraSettingProfile none;
    mode.m_arrProfile = { both, none, both };
    mode.m_staticProfile.m_arrIRSetting = { { 1000, 1 }, { 1000, 1 }, { 55, 9 } };
    mode.m_staticProfile.m_arrColorSetting = { { 0x9A2009, 4 } };
    CameraModeProfileForm form(mode);

    // Command rows list the M0 commands newest first, so row 0 is "C" and row 2 is "A".
    EXPECT_EQ(form.CommandRows(), (std::vector<std::string> { "C", "B", "A" }));
    EXPECT_EQ(form.CommitCommand(0, "C2"), "");
    // Row -1 commits a new command, and a text holding ';' is refused with kM0OneCommand.
    EXPECT_EQ(form.CommitCommand(-1, "a;b"), CameraSettingTexts::kM0OneCommand);
    EXPECT_TRUE(form.DeleteCommand(2));
    EXPECT_EQ(form.Mode().m_arrM0Setting, (std::vector<std::string> { "B", "C2" }));

    // Two rows: the profiles at 2 and 0 (the empty one has none); the IR values show.
    ASSERT_EQ(form.ExposureRows().size(), 2u);
    // Rows run newest profile first, so row 1 is profile 0. Its shutter is the value of its first
    // IR entry, 100.
    EXPECT_EQ(form.ExposureRows()[1].shutter, "100");
    // Setting an OV exposure clears the profile's whole IR list, including register 77, and writes
    // both values to the Color list. Profile 2, an equal copy, stays untouched.
    ASSERT_TRUE(form.SetExposure(1, CameraModeProfileForm::View::OV, "800", "3"));
    EXPECT_TRUE(form.Mode().m_arrProfile[0].m_arrIRSetting.empty());
    EXPECT_EQ(
        form.Mode().m_arrProfile[0].m_arrColorSetting, (SensorRegisterList { { 0x9A200A, 800 }, { 0x9A2009, 3 } }));
    EXPECT_EQ(form.Mode().m_arrProfile[2], both);
    ASSERT_TRUE(form.DeleteExposure(1));
    // Deleting row 1 removed profile 0, so the old profile 2 moved to index 1. The added exposure
    // is appended as the new profile 2 with the form's default switching time and frame count.
    form.AddExposure(CameraModeProfileForm::View::OV, "800", "2");
    ASSERT_TRUE(form.SetExposure(1, CameraModeProfileForm::View::IR, "1", "1")); // still the old profile 2
    ASSERT_EQ(form.Mode().m_arrProfile.size(), 3u);
    EXPECT_EQ(form.Mode().m_arrProfile[1].m_arrIRSetting, (SensorRegisterList { { 0x9A200A, 1 }, { 0x9A2009, 1 } }));
    EXPECT_EQ(form.Mode().m_arrProfile[2].m_iTimeSwitching, 1);
    EXPECT_EQ(form.Mode().m_arrProfile[2].m_iNumFrameSwitching, 10);

    // Static rows: Color newest first above IR newest first; an edit changes only its own entry.
    const auto rows = form.StaticRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, "Gain");
    EXPECT_EQ(rows[1].name, ""); // id 55 is not in the map
    ASSERT_TRUE(form.SetStaticValue(2, "7")); // the second (1000, 1)
    EXPECT_EQ(form.Mode().m_staticProfile.m_arrIRSetting, (SensorRegisterList { { 1000, 1 }, { 1000, 7 }, { 55, 9 } }));
    ASSERT_TRUE(form.MoveStatic(3, CameraModeProfileForm::View::OV)); // the first (1000, 1)
    EXPECT_EQ(form.Mode().m_staticProfile.m_arrColorSetting, (SensorRegisterList { { 0x9A2009, 4 }, { 1000, 1 } }));
    ASSERT_TRUE(form.SetStaticRegister(2, 1001));
    ASSERT_TRUE(form.DeleteStatic(1));
    EXPECT_EQ(form.Mode().m_staticProfile.m_arrIRSetting, (SensorRegisterList { { 1001, 7 } }));
    // After one delete, three static entries remain (two Color, one IR), so row 3 is out of range.
    EXPECT_FALSE(form.DeleteStatic(3));
}

TEST(CameraSettingForm, NestedEditsReachTheDocumentOnlyThroughTheirSaves)
{
    CameraSettingForm form;
    TempFolder folder;
    // A file that does not exist loads as Missing. Edit needs a selected camera, so it fails.
    EXPECT_EQ(form.Open(folder / "absent.xml"), CameraSettingLoad::Missing);
    EXPECT_FALSE(form.EditCamera());

    form.AddCamera();
    form.AddM0();
    form.m_sM0 = "a;b";
    // SaveCamera first saves the pending M0 command, so the M0 rule refuses the camera before its
    // own fields are checked.
    EXPECT_EQ(form.SaveCamera(), CameraSettingTexts::kM0OneCommand);
    form.m_sM0 = "X1";
    form.AddProfile();
    form.AddRegister(CameraSettingForm::Sensor::IR, { 0x10002, 90 });
    EXPECT_EQ(form.SaveCamera(), "Min, Max can not empty."); // the M0 and profile saves happened
    form.m_sMin = "200";
    form.m_sMax = "100";
    EXPECT_EQ(form.SaveCamera(), "Min can not be larger Max.");
    form.m_sMax = "200";
    EXPECT_EQ(form.SaveCamera(), "");
    ASSERT_EQ(form.m_document.m_arrCameraSettingALS.size(), 1u);
    const CameraSettingALS& saved = form.m_document.m_arrCameraSettingALS[0];
    EXPECT_EQ(saved.m_arrM0Setting, (std::vector<std::string> { "X1" }));
    ASSERT_EQ(saved.m_arrProfile.size(), 1u);
    // A new profile gets a TimeSwitching of 20 when the camera is saved, next to the IR register
    // added before.
    EXPECT_EQ(saved.m_arrProfile[0].m_iTimeSwitching, 20);
    EXPECT_EQ(saved.m_arrProfile[0].m_arrIRSetting, (SensorRegisterList { { 0x10002, 90 } }));

    // Out-of-range rows are refused; deleting the first camera leaves no selection.
    EXPECT_FALSE(form.ReplaceRegister(CameraSettingForm::Sensor::Color, 0, { 1, 1 }));
    // ClickCamera(0) selects the only camera so that DeleteCamera has a target.
    form.ClickCamera(0);
    form.DeleteCamera();
    EXPECT_EQ(form.m_iSelectedCamera, -1);
    EXPECT_FALSE(form.EditCamera());
}

} // namespace
