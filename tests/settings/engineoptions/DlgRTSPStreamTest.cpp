/*
 * A single test drives the RTSP stream dialog three times through the registered opener. The first
 * run edits the frame rate, the JPEG quality and the two resize boxes and then clicks Update. The
 * test checks the set request the unit received. The second run checks that a fresh fetch shows
 * those values. The third run makes the fetch fail, which should leave a message and show no
 * dialog.
 */
#include "settings/engineoptions/DlgRTSPStream.h"
#include "settings/engineoptions/EngineOptionsDialogs.h"

#include "sim/SimCommandIds.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

TEST(DlgRTSPStreamTest, OpenerFetchesAndUpdateSendsTheEdits)
{
    SimulatedCamera camera;
    ScriptedUiServices ui;
    DialogOpeners openers;
    RegisterEngineOptionsDialogs(openers);

    WhenModal<DlgRTSPStream>([](DlgRTSPStream& dialog) {
        auto& irRate = Child<QLineEdit>(dialog, "editIRFramerate");
        EXPECT_FALSE(irRate.text().isEmpty());
        // Clearing the frame-rate edit turns it into "0" at once, which is why 0 is sent below.
        irRate.setText("");
        EXPECT_EQ(irRate.text(), "0");
        // Unchecking first makes the click leave the box ticked whatever was fetched, and that
        // enables the quality edit.
        Child<QCheckBox>(dialog, "checkColorResize").setChecked(false);
        Child<QCheckBox>(dialog, "checkColorResize").click();
        EXPECT_TRUE(Child<QLineEdit>(dialog, "editColorJpegQuality").isEnabled());
        Child<QLineEdit>(dialog, "editColorJpegQuality").setText("55");
        // The same trick in reverse leaves the IR box unticked, which disables the down-ratio
        // edit.
        Child<QCheckBox>(dialog, "checkIRResize").setChecked(true);
        Child<QCheckBox>(dialog, "checkIRResize").click();
        EXPECT_FALSE(Child<QLineEdit>(dialog, "editIRDownRatio").isEnabled());
        dialog.grab().save("/work/shots/engineoptions/DlgRTSPStream.png");
        Child<QPushButton>(dialog, "buttonUpdate").click();
    });
    EXPECT_TRUE(openers.Open("DlgRTSPStream", nullptr, camera.Context()));

    // The first request is the get and the second is the set, so the set body is read from index
    // 1.
    camera.unit.WaitForRequests(2, 5000);
    const auto requests = camera.unit.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string sent(requests[1].bytes.begin(), requests[1].bytes.end());
    // For the IR frame width, only the key's presence is checked, not its value.
    for (const char* line : { "m_iIRFramerate=0", "m_iColorJpegQuality=55", "m_iColorNeedResizeResolution=1",
             "m_iIRNeedResizeResolution=0", "m_iIRFrameWidth=" }) {
        EXPECT_NE(sent.find(line), std::string::npos) << line << " in " << sent;
    }
    EXPECT_EQ(camera.Commands(2),
        (std::vector<int32_t> { kCmdBrakmorGetRTSPStreamSetting, kCmdBrakmorSetRTSPStreamSetting }));

    // The unit gives back what was set.
    WhenModal<DlgRTSPStream>([](DlgRTSPStream& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "editIRFramerate").text(), "0");
        EXPECT_EQ(Child<QLineEdit>(dialog, "editColorJpegQuality").text(), "55");
        EXPECT_TRUE(Child<QCheckBox>(dialog, "checkColorResize").isChecked());
        EXPECT_FALSE(Child<QCheckBox>(dialog, "checkIRResize").isChecked());
        dialog.reject();
    });
    EXPECT_TRUE(openers.Open("DlgRTSPStream", nullptr, camera.Context()));

    // The fault is on the second board, where the RTSP get goes. No modal callback is set, and
    // only the failure message is expected.
    camera.unit.SetFault(SimBoard::Second, kCmdBrakmorGetRTSPStreamSetting, SimFault::Refuse());
    EXPECT_TRUE(openers.Open("DlgRTSPStream", nullptr, camera.Context()));
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Update Successfull", "Get RTSP Fail" }));
}

} // namespace
