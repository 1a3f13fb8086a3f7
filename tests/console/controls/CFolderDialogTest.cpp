#include "CFolderDialog.h"

#include "UiServices.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Answers the folder chooser with a set text and records how it was asked.
class FolderChooserFake final : public UiServices {
public:
    QString answer;
    QWidget* askedParent = nullptr;
    QString askedStart;
    int asked = 0;

    QString ChooseFolder(QWidget* parent, const QString&, const QString& startFolder) override
    {
        ++asked;
        askedParent = parent;
        askedStart = startFolder;
        return answer;
    }

    void ShowMessage(QWidget*, const QString&, const QString&, Icon) override { ADD_FAILURE(); }
    Answer AskYesNo(QWidget*, const QString&, const QString&) override { return Fail(); }
    Answer AskYesNoCancel(QWidget*, const QString&, const QString&) override { return Fail(); }
    QString ChooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override { return FailText(); }
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return FailText(); }
    bool OpenUrl(const QUrl&) override { return Fail() == Answer::Ok; }
    bool OpenDocument(const QString&) override { return Fail() == Answer::Ok; }
    bool StartProgram(const QString&, const QStringList&) override { return Fail() == Answer::Ok; }

private:
    static Answer Fail()
    {
        ADD_FAILURE() << "unexpected UI request";
        return Answer::Cancel;
    }
    static QString FailText()
    {
        Fail();
        return {};
    }
};

class CFolderDialogTest : public ::testing::Test {
protected:
    void SetUp() override { UiServices::Install(&m_chooser); }
    void TearDown() override { UiServices::Install(nullptr); }

    FolderChooserFake m_chooser;
    QTemporaryDir m_folder;
};

TEST_F(CFolderDialogTest, ChosenFolderIsKeptAndTheChooserStartsAtTheInitialFolder)
{
    ASSERT_TRUE(m_folder.isValid());
    QWidget owner;
    CFolderDialog dialog(&owner);
    dialog.m_strInitialFolder = "/tmp/start here";
    m_chooser.answer = m_folder.path();

    EXPECT_EQ(dialog.DoModal(), CFolderDialog::kChosen);
    EXPECT_EQ(dialog.GetFolderPath(), m_folder.path());
    EXPECT_EQ(m_chooser.askedParent, &owner);
    EXPECT_EQ(m_chooser.askedStart, "/tmp/start here");
}

TEST_F(CFolderDialogTest, CancelAndAChoiceThatIsNoFolderLeaveThePathAlone)
{
    ASSERT_TRUE(m_folder.isValid());
    CFolderDialog dialog;
    m_chooser.answer = m_folder.path();
    ASSERT_EQ(dialog.DoModal(), CFolderDialog::kChosen);

    struct Case {
        QString answer;
        int result;
    };
    const Case cases[] = {
        { QString(), CFolderDialog::kCancelled },
        { m_folder.filePath("missing"), CFolderDialog::kNoFolder },
    };
    for (const Case& c : cases) {
        m_chooser.answer = c.answer;
        EXPECT_EQ(dialog.DoModal(), c.result) << c.answer.toStdString();
        EXPECT_EQ(dialog.GetFolderPath(), m_folder.path());
    }
    EXPECT_EQ(m_chooser.asked, 3);
}

} // namespace
