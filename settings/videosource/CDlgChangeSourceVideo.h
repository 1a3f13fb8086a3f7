#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"
#include "console/ShownText.h"
#include "settings/videosource/VideoListProfiles.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <vector>

namespace Ui {
class CDlgChangeSourceVideo;
}

// Edits the video source of the current camera and sends it when something changed; the replay profiles and
// videos offered come from VideoLists.ini.
class CDlgChangeSourceVideo : public QDialog {
    Q_OBJECT
public:
    // videoLists: the program folder's VideoLists.ini.
    CDlgChangeSourceVideo(const UnitContext& unit, const std::filesystem::path& videoLists, QWidget* parent = nullptr);
    ~CDlgChangeSourceVideo() override;

private:
    void FillVideos(int profile);
    void ApplySourceEnabling();
    void ApplyProfileEnabling();
    void OnSaveChange();

    std::unique_ptr<Ui::CDlgChangeSourceVideo> m_ui;
    UnitContext m_unit;
    tagVideoSource m_record;
    std::vector<Profile> m_profiles;
    // The record's texts as the fields show them.
    ShownText m_address;
    ShownText m_userName;
    ShownText m_password;
    ShownText m_cameraName;
    ShownText m_profile;
    ShownText m_video;
};
