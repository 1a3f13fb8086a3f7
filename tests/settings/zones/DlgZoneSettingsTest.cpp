/*
 * Drives DlgZoneSettings, which shows the infrared and colour streams side by side, lets the user
 * draw zones on each and sends zone lists to a simulated unit. The fixture lends the live-video
 * feed through LiveVideoLender. Open borrows a loan, so the feed draws into the dialog's views
 * until the loan ends and then returns to the fixture's home views. Tests push frames straight
 * into a view, click with QTest and decode each sent request with WireZones. That checks zones go
 * out in frame pixels, not view pixels.
 */
#include "settings/zones/DlgZoneSettings.h"

#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoHandOver.h"
#include "foundation/ZqvIniFile.h"
#include "sim/SimCommandIds.h"
#include "tests/console/controls/LiveVideoFeedFake.h"
#include "tests/console/controls/TestFrames.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedUiServices::Kind;
using Answer = UiServices::Answer;

// The zones of a zone-list request as they crossed the wire: a 4-byte length, then the INI text.
ZoneList WireZones(const SimRequest& request)
{
    ZoneList zones;
    // A request shorter than its 4-byte length gives an empty list.
    if (request.bytes.size() < 4)
        return zones;
    ZqvIniFile ini;
    ini.ParseFromMemory(
        reinterpret_cast<const char*>(request.bytes.data()) + 4, static_cast<int32_t>(request.bytes.size() - 4));
    // Missing keys read as "0", so a request without iNumZone decodes to no zones.
    const auto number = [&ini](const std::string& section, const std::string& key) {
        char text[32] = {};
        ini.GetValue(section, key, "0", text, sizeof text);
        return std::stoi(text);
    };
    const int count = number("ZqvZone", "iNumZone");
    for (int i = 0; i < count; ++i) {
        char section[16];
        // Zone sections are numbered from zero: Zone00, Zone01 and so on.
        std::snprintf(section, sizeof section, "Zone%02d", i);
        ZqvZone zone {};
        zone.iDirection = number(section, "iDirection");
        zone.iNumPoint = number(section, "iNumPoint");
        // At most 64 points are read per zone, whatever iNumPoint says.
        for (int j = 0; j < zone.iNumPoint && j < 64; ++j) {
            char key[16];
            std::snprintf(key, sizeof key, "PointX%02d", j);
            zone.PointX[j] = number(section, key);
            std::snprintf(key, sizeof key, "PointY%02d", j);
            zone.PointY[j] = number(section, key);
        }
        zones.Append(zone);
    }
    return zones;
}

// The unit's default zone for 1920x1080 pictures: a tenth of the picture in from every side.
const ZqvZone kUnitZone = [] {
    ZqvZone zone {};
    zone.iNumPoint = 4;
    // A tenth of 1920 is 192, and 1920 - 192 = 1728. A tenth of 1080 is 108, and 1080 - 108 = 972.
    const int32_t xs[] = { 192, 1728, 1728, 192 };
    const int32_t ys[] = { 108, 108, 972, 972 };
    std::memcpy(zone.PointX, xs, sizeof xs);
    std::memcpy(zone.PointY, ys, sizeof ys);
    return zone;
}();

class DlgZoneSettingsTest : public ::testing::Test {
protected:
    // The home views are lent before any borrow, so ending a loan has somewhere to return the feed
    // to.
    DlgZoneSettingsTest() { lender->Lend(&feed, &homeInfrared, &homeColour); }

    void Open(UnitContext unit)
    {
        // Each Open takes a new loan, and the dialog draws the feed into its own views for as long
        // as the loan lasts.
        loan = lender->Borrow();
        dialog = std::make_unique<DlgZoneSettings>(unit, *loan, nullptr, DlgZoneSettings::Settings { 10ms });
        dialog->show();
        // Requests made while opening, such as the zone fetch, are cleared, so Requests() later
        // shows only what the test's actions caused.
        camera.unit.ClearRequests();
    }
    void Open() { Open(camera.Context()); }

    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    // Views, lists and buttons are found by a prefix plus "Infrared" or "Colour".
    CBmpStatic& View(const char* side) { return Get<CBmpStatic>((std::string("view") + side).c_str()); }
    QStringList ListTexts(const char* side)
    {
        QStringList texts;
        auto& list = Get<QListWidget>((std::string("list") + side).c_str());
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    // A frame of the given size shown in the side's view, once the dialog has taken its size.
    void ShowFrame(const char* side, int width, int height)
    {
        const std::vector<uint8_t> bits = SolidBgrFrame(width, height, qRgb(40, 90, 140));
        View(side).ShowFrame(bits.data(), static_cast<int32_t>(bits.size()), width, height);
        // The Set button enables once the view knows its frame size, and only then can view points
        // be mapped to frame pixels.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Get<QPushButton>((std::string("buttonSet") + side).c_str()).isEnabled(); }, 5000));
    }
    // The zone-list requests the unit received, once there are count of them.
    std::vector<SimRequest> ZoneRequests(std::size_t count)
    {
        // Waits up to five seconds for count requests of any kind, then keeps only the
        // set-zone-list ones. Callers assert the count because the wait can end early.
        camera.unit.WaitForRequests(count, 5000);
        std::vector<SimRequest> sent;
        for (const SimRequest& request : camera.unit.Requests()) {
            if (request.command == kCmdSetZoneList)
                sent.push_back(request);
        }
        return sent;
    }
    void Click(const char* side, QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&View(side), button, {}, point);
    }

    SimulatedCamera camera;
    ScriptedUiServices ui;
    FeedFake feed;
    CBmpStatic homeInfrared;
    CBmpStatic homeColour;
    QWidget owner;
    // Members are built in declaration order, so owner exists before the lender that takes it. The
    // dialog and loan come last, so they are destroyed first.
    LiveVideoLender* lender = new LiveVideoLender(&owner, { 200ms, 10ms });
    std::unique_ptr<LiveVideoLoan> loan;
    std::unique_ptr<DlgZoneSettings> dialog;
};

TEST_F(DlgZoneSettingsTest, ShowsTheUnitsZonesOnBothStreams)
{
    Open();
    // Opening hands the feed's two targets to the dialog's views, infrared first.
    EXPECT_EQ(feed.targets[0], &View("Infrared"));
    EXPECT_EQ(feed.targets[1], &View("Colour"));
    EXPECT_EQ(ListTexts("Infrared"), QStringList { "Zone 1 " });
    EXPECT_EQ(ListTexts("Colour"), QStringList { "Zone 1 " });
    EXPECT_EQ(dialog->windowTitle(), "Zone Settings");

    ShowFrame("Infrared", 1920, 1080);
    ShowFrame("Colour", 640, 480);
    for (const char* side : { "Infrared", "Colour" }) {
        ASSERT_EQ(View(side).Zones().Count(), 1);
        EXPECT_TRUE(View(side).IsZoneEditing());
    }
    // The colour picture is narrower than its view: the zone sits inside the picture, not on the bars.
    const auto colour = ZoneMapping::Make({ 640, 480 }, { View("Colour").width(), View("Colour").height() });
    ASSERT_TRUE(colour);
    ASSERT_GT(colour->Picture().x, 0);
    EXPECT_GE(View("Colour").Zones()[0].PointX[0], colour->Picture().x);
    // The view holds the unit's zone mapped into view pixels, bars included, not the raw frame
    // coordinates.
    EXPECT_EQ(View("Colour").Zones()[0], colour->ZoneToView(kUnitZone));

    // The dialog must fit within 1280 x 720.
    const QSize size = dialog->frameGeometry().size();
    EXPECT_LE(size.width(), 1280);
    EXPECT_LE(size.height(), 720);
    std::filesystem::create_directories("/work/shots/zones");
    dialog->grab().save("/work/shots/zones/DlgZoneSettings.png");

    // Rejecting releases the views. Only destroying the loan returns the feed to the home views.
    dialog->reject();
    EXPECT_EQ(feed.targets[0], nullptr) << "the views are let go of on closing";
    EXPECT_EQ(feed.targets[1], nullptr);
    dialog.reset();
    loan.reset();
    EXPECT_EQ(feed.targets[0], &homeInfrared) << "given back to the main window";
}

TEST_F(DlgZoneSettingsTest, SetWithoutChangesSendsTheFetchedZonesUnchanged)
{
    Open();
    ShowFrame("Infrared", 1920, 1080);
    ShowFrame("Colour", 640, 480);
    Get<QPushButton>("buttonSetInfrared").click();
    Get<QPushButton>("buttonSetColour").click();
    const std::vector<SimRequest> sent = ZoneRequests(2);
    ASSERT_EQ(sent.size(), 2U);
    // Parameter 0 carries the infrared list and 1 the colour list.
    EXPECT_EQ(sent[0].parameter, 0);
    EXPECT_EQ(sent[1].parameter, 1);
    for (const SimRequest& request : sent)
        EXPECT_EQ(WireZones(request), ZoneList::FromArray(&kUnitZone, 1));
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Set zone setting IR succ.", "Set zone setting Color succ." }));
}

TEST_F(DlgZoneSettingsTest, FollowsTheViewAndFrameSizesWithoutChangingTheZones)
{
    Open();
    ShowFrame("Infrared", 1920, 1080);
    CBmpStatic& view = View("Infrared");
    const ZoneList before = view.Zones();
    dialog->resize(dialog->width() + 200, dialog->height() + 100);
    // Resizing redraws the view's zones, but only their view coordinates change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.Zones() != before; }, 5000)) << "redrawn for the new view size";

    // The camera now sends 4:3 frames: the zone is drawn for them, and still sent as fetched.
    const std::vector<uint8_t> bits = SolidBgrFrame(640, 480, qRgb(10, 10, 10));
    view.ShowFrame(bits.data(), static_cast<int32_t>(bits.size()), 640, 480);
    const auto mapping = ZoneMapping::Make({ 640, 480 }, { view.width(), view.height() });
    ASSERT_TRUE(mapping);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.Zones()[0] == mapping->ZoneToView(kUnitZone); }, 5000));
    Get<QPushButton>("buttonSetInfrared").click();
    const std::vector<SimRequest> sent = ZoneRequests(1);
    ASSERT_EQ(sent.size(), 1U);
    // After the new frame size, the sent zone is still the fetched one, unaffected by redrawing.
    EXPECT_EQ(WireZones(sent[0]), ZoneList::FromArray(&kUnitZone, 1));
}

TEST_F(DlgZoneSettingsTest, DrawsAZoneThatIsSentInFramePixels)
{
    Open();
    ShowFrame("Colour", 640, 480);
    CBmpStatic& view = View("Colour");
    const auto mapping = ZoneMapping::Make({ 640, 480 }, { view.width(), view.height() });
    ASSERT_TRUE(mapping);
    const PictureBox picture = mapping->Picture();
    ASSERT_GT(picture.x, 1) << "the picture has bars beside it";

    // A click in the left bar is held to the picture's left edge. At a quarter of the picture's
    // height, it maps to frame y = 480 / 4 = 120.
    Click("Colour", QPoint(1, picture.y + picture.height / 4)); // in the left bar
    Click("Colour", QPoint(picture.x + picture.width / 2, picture.y + picture.height / 2));
    Click("Colour", QPoint(view.width() - 1, view.height() - 1)); // in the right bar
    EXPECT_EQ(view.WorkZone().PointX[0], picture.x) << "drawn where it will be";
    // The right click closes the three-point zone on this view, so only the colour list gains
    // "Zone 2".
    Click("Colour", QPoint(picture.x + 5, picture.y + 5), Qt::RightButton);
    EXPECT_EQ(ListTexts("Colour"), (QStringList { "Zone 1 ", "Zone 2" }));
    EXPECT_EQ(ListTexts("Infrared"), QStringList { "Zone 1 " }) << "closed on the colour view: the colour list";
    EXPECT_EQ(view.Zones().Count(), 2);
    EXPECT_EQ(view.SelectedZone(), 1) << "the new zone is highlighted";

    Get<QPushButton>("buttonSetColour").click();
    const std::vector<SimRequest> sent = ZoneRequests(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].parameter, 1);
    const ZoneList zones = WireZones(sent[0]);
    ASSERT_EQ(zones.Count(), 2);
    EXPECT_EQ(zones[0], kUnitZone);
    const ZqvZone& drawn = zones[1];
    ASSERT_EQ(drawn.iNumPoint, 3);
    // One frame pixel per view pixel plus one. A picture 320 pixels wide would give 640 / 320 + 1
    // = 3.
    const int32_t slack = 640 / picture.width + 1;
    EXPECT_EQ(drawn.PointX[0], 0);
    EXPECT_NEAR(drawn.PointY[0], 120, slack);
    EXPECT_NEAR(drawn.PointX[1], 320, slack);
    EXPECT_NEAR(drawn.PointY[1], 240, slack);
    // The right-bar click in the bottom corner maps to the last frame pixel, 639 x 479.
    EXPECT_NEAR(drawn.PointX[2], 639, slack);
    EXPECT_NEAR(drawn.PointY[2], 479, slack);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Set zone setting Color succ." });
}

TEST_F(DlgZoneSettingsTest, WithoutAFrameSetWaitsAndDeleteAllSendsAnEmptyList)
{
    Open();
    // With no frame yet, both Set buttons stay disabled and editing is off.
    EXPECT_FALSE(Get<QPushButton>("buttonSetInfrared").isEnabled());
    EXPECT_FALSE(Get<QPushButton>("buttonSetColour").isEnabled());
    EXPECT_FALSE(View("Infrared").IsZoneEditing());

    ui.QueueAnswer(Answer::No);
    Get<QPushButton>("buttonDeleteAllInfrared").click();
    // Answering No leaves the list and sends nothing. Answering Yes empties the list and sends an
    // empty list on parameter 0.
    EXPECT_EQ(ListTexts("Infrared"), QStringList { "Zone 1 " }) << "No changes nothing";
    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonDeleteAllInfrared").click();
    EXPECT_TRUE(ListTexts("Infrared").isEmpty());
    const std::vector<SimRequest> sent = ZoneRequests(1);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].parameter, 0);
    EXPECT_TRUE(WireZones(sent[0]).Empty());
    const UiServices::Question deleteAll {
        .text = "This action will delete all zone settings. Are you sure you want to delete it?",
        .title = "",
        .buttons = UiServices::Buttons::YesNo,
        .preselected = Answer::Yes,
        .icon = UiServices::Icon::Question,
        .untitled = false,
    };
    // Both clicks ask the same question.
    EXPECT_EQ(ui.Questions(), (std::vector<UiServices::Question> { deleteAll, deleteAll }));
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Delete zone IR succ." });

    // A side without zones still asks, then sends an empty list.
    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonDeleteAllInfrared").click();
    // The third Delete All, on an already empty side, still asks and sends, making two requests in
    // all.
    EXPECT_EQ(ZoneRequests(2).size(), 2U);
}

TEST_F(DlgZoneSettingsTest, DeleteZoneCurrentNeedsASelectionAndAYes)
{
    Open();
    ShowFrame("Infrared", 1920, 1080);
    CBmpStatic& view = View("Infrared");
    // A left click then a right click closes a one-point zone, which becomes Zone 2.
    Click("Infrared", QPoint(50, 50));
    Click("Infrared", QPoint(60, 50), Qt::RightButton);
    ASSERT_EQ(ListTexts("Infrared"), (QStringList { "Zone 1 ", "Zone 2" }));

    Get<QPushButton>("buttonDeleteZoneInfrared").click();
    // With no list selection, Delete does not even ask.
    EXPECT_TRUE(ui.Calls().empty()) << "no selection: not even a question";

    auto& list = Get<QListWidget>("listInfrared");
    // Clicking item 0 selects the unit's zone in the view as well as in the list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_EQ(view.SelectedZone(), 0);
    ui.QueueAnswer(Answer::No);
    Get<QPushButton>("buttonDeleteZoneInfrared").click();
    // Answering No keeps both zones.
    EXPECT_EQ(dialog->Side(ZoneSensor::Infrared).Zones().Count(), 2);
    EXPECT_EQ(ui.Questions(),
        (std::vector<UiServices::Question> {
            { .text = "This action will delete the zone setting. Are you sure you want to delete it?",
                .title = "",
                .buttons = UiServices::Buttons::YesNo,
                .preselected = Answer::Yes,
                .icon = UiServices::Icon::Question,
                .untitled = false } }));

    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonDeleteZoneInfrared").click();
    EXPECT_EQ(ListTexts("Infrared"), QStringList { "Zone 1 " });
    EXPECT_EQ(view.Zones().Count(), 1);
    const std::vector<SimRequest> sent = ZoneRequests(1);
    ASSERT_EQ(sent.size(), 1U);
    const ZoneList zones = WireZones(sent[0]);
    ASSERT_EQ(zones.Count(), 1);
    // Only the drawn one-point zone is left to send.
    EXPECT_NE(zones[0], kUnitZone) << "the unit's zone went, the drawn one stays";
    EXPECT_EQ(zones[0].iNumPoint, 1);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Delete zone IR succ." });
}

TEST_F(DlgZoneSettingsTest, SendsNothingWithoutAHandle)
{
    // An empty context fetches nothing, so the lists start empty.
    Open(UnitContext {});
    EXPECT_TRUE(ListTexts("Infrared").isEmpty());
    ShowFrame("Infrared", 1920, 1080);
    Get<QPushButton>("buttonSetInfrared").click();
    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonDeleteAllColour").click();
    EXPECT_TRUE(camera.unit.Requests().empty());
    // Without a handle, Set and Delete All each report failure and send no request.
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Set zone setting IR fail.", "Delete zone Color fail." }));
}

TEST_F(DlgZoneSettingsTest, ClosesAndSendsNothingOnceTheLiveVideoIsWithdrawn)
{
    Open();
    ShowFrame("Infrared", 1920, 1080);
    // Withdrawing the feed closes the open dialog as rejected and frees its views.
    lender->Withdraw(); // the main window disconnects: the handle is about to go
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(feed.targets[0], nullptr);

    // Once the dialog is closed by a withdrawal, its buttons send nothing, even when clicked and
    // answered Yes.
    Get<QPushButton>("buttonSetInfrared").click();
    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonDeleteAllInfrared").click();
    EXPECT_TRUE(camera.unit.Requests().empty());
}

} // namespace
