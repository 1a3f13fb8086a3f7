/*
 * Runs the video-source dialog. The working record starts as the form's defaults and is
 * overwritten by the unit's record when connected. It is then shown through ChangeSourceVideoForm,
 * with one ShownText per text. The profile and video lists come from VideoLists.ini, and each item
 * carries its index as data. On save, the fields go back through the same ShownText objects into a
 * form, which is checked and then built on top of the working record. The record is sent only when
 * it differs.
 */
#include "settings/videosource/CDlgChangeSourceVideo.h"

#include "platform/UiServices.h"
#include "settings/videosource/ChangeSourceVideoForm.h"
#include "ui_CDlgChangeSourceVideo.h"

CDlgChangeSourceVideo::CDlgChangeSourceVideo(
    const UnitContext& unit, const std::filesystem::path& videoLists, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgChangeSourceVideo>())
    , m_unit(unit)
    , m_record(ChangeSourceVideoForm::Defaults())
{
    m_ui->setupUi(this);
    // A failed fetch is silent: the record keeps what the fetch left.
    if (m_unit.Connected())
        zqvOmbrelixClient_CtrlGetVideoSource(m_unit.hClient, m_record, m_unit.cameraIndex);

    // Read after the fetch and before the form is shown; IndexOfProfile below needs m_profiles
    // filled.
    m_profiles = VideoListProfiles::ReadVideoListProfiles(videoLists);
    for (std::size_t i = 0; i < m_profiles.size(); ++i)
        m_ui->comboProfile->AddItem(WireText::FromWire(m_profiles[i].name), static_cast<int>(i));
    for (const auto& type : ChangeSourceVideoForm::SourceTypes())
        m_ui->comboSourceType->AddItem(type.caption, type.value);
    for (const auto& choice : ChangeSourceVideoForm::InOutChoices())
        m_ui->comboInOut->AddItem(choice.caption, choice.value);

    const ChangeSourceVideoForm form = ChangeSourceVideoForm::Show(m_record);
    m_address = ShownText(form.address);
    m_userName = ShownText(form.userName);
    m_password = ShownText(form.password);
    m_cameraName = ShownText(form.cameraName);
    m_profile = ShownText(form.profile);
    m_video = ShownText(form.video);
    m_ui->editAddress->setText(m_address.Shown());
    m_ui->editPort->setText(QString::fromStdString(form.port));
    m_ui->editUserName->setText(m_userName.Shown());
    m_ui->editPassword->setText(m_password.Shown());
    m_ui->editCameraName->setText(m_cameraName.Shown());
    m_ui->comboSourceType->SelectByData(form.sourceType);
    m_ui->comboInOut->SelectByData(form.inOut);
    // IndexOfProfile matches the name without regard to case and gives -1 when nothing matches. In
    // that case no profile is selected and the first profile's videos are listed, but the record's
    // own names are still written into both boxes as edit text.
    const int profile = VideoListProfiles::IndexOfProfile(m_profiles, form.profile);
    m_ui->comboProfile->setCurrentIndex(profile);
    FillVideos(profile < 0 ? 0 : profile);
    // Set after FillVideos, which clears the video box, so the boxes show the record's names.
    m_ui->comboProfile->setEditText(m_profile.Shown());
    m_ui->comboVideo->setEditText(m_video.Shown());
    m_ui->checkEnable->setChecked(form.enable);
    ApplySourceEnabling();
    ApplyProfileEnabling();

    // Connected only after the fields are filled, so setting them up calls no handler.
    connect(m_ui->comboSourceType, &QComboBox::currentIndexChanged, this, &CDlgChangeSourceVideo::ApplyProfileEnabling);
    connect(m_ui->comboProfile, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing or deselecting gives -1, which leaves the video list as it is.
        if (index >= 0)
            FillVideos(index);
    });
    connect(m_ui->checkEnable, &QCheckBox::clicked, this, &CDlgChangeSourceVideo::ApplySourceEnabling);
    connect(m_ui->buttonSaveChange, &QPushButton::clicked, this, &CDlgChangeSourceVideo::OnSaveChange);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgChangeSourceVideo::~CDlgChangeSourceVideo() = default;

void CDlgChangeSourceVideo::FillVideos(int profile)
{
    m_ui->comboVideo->clear();
    // An index outside m_profiles leaves the video box empty.
    if (profile < 0 || static_cast<std::size_t>(profile) >= m_profiles.size())
        return;
    const std::vector<ProfileVideo>& videos = m_profiles[static_cast<std::size_t>(profile)].videos;
    for (std::size_t i = 0; i < videos.size(); ++i)
        m_ui->comboVideo->AddItem(WireText::FromWire(videos[i].name), static_cast<int>(i));
}

void CDlgChangeSourceVideo::ApplySourceEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*> { m_ui->comboSourceType, m_ui->editAddress, m_ui->editPort,
             m_ui->editUserName, m_ui->editPassword, m_ui->comboInOut })
        field->setEnabled(enabled);
}

void CDlgChangeSourceVideo::ApplyProfileEnabling()
{
    // Runs when the source type changes; a click on the Enable checkbox runs only
    // ApplySourceEnabling.
    const bool enabled = ChangeSourceVideoForm::ProfileEnabled(
        m_ui->checkEnable->isChecked(), m_ui->comboSourceType->GetSelectedData());
    m_ui->comboProfile->setEnabled(enabled);
    m_ui->comboVideo->setEnabled(enabled);
}

void CDlgChangeSourceVideo::OnSaveChange()
{
    ChangeSourceVideoForm form;
    form.address = m_address.Bytes(m_ui->editAddress->text());
    form.port = WireText::ToWire(m_ui->editPort->text());
    form.userName = m_userName.Bytes(m_ui->editUserName->text());
    form.password = m_password.Bytes(m_ui->editPassword->text());
    form.cameraName = m_cameraName.Bytes(m_ui->editCameraName->text());
    form.profile = m_profile.Bytes(m_ui->comboProfile->currentText());
    form.video = m_video.Bytes(m_ui->comboVideo->currentText());
    form.sourceType = m_ui->comboSourceType->GetSelectedData();
    form.inOut = m_ui->comboInOut->GetSelectedData();
    form.enable = m_ui->checkEnable->isChecked();
    // The first problem keeps the dialog open with its message, and nothing is sent.
    if (const std::string problem = form.Check(); !problem.empty()) {
        UiServices::Current().ShowMessage(this, WireText::FromWire(problem));
        return;
    }
    const tagVideoSource edited = form.Build(m_record, m_unit.cameraIndex);
    // An unchanged record, or a unit that is not connected, closes the dialog without sending.
    if (ChangeSourceVideoForm::Differs(edited, m_record) && m_unit.Connected()) {
        // The call is given a copy, so m_record takes edited whatever the call does with its
        // argument.
        tagVideoSource sent = edited;
        if (zqvOmbrelixClient_CtrlSetVideoSource(m_unit.hClient, sent))
            m_record = edited;
        else
            UiServices::Current().ShowMessage(this, ChangeSourceVideoTexts::kSetFailed);
    }
    // Reached after a failed send too, so the failure message is shown and the dialog still
    // closes.
    accept();
}
