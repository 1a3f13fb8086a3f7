/*
 * Tests the check that reports widgets whose fixed accessible name from a .ui form hides a text
 * the code sets. One test runs Forms and Sources over the whole tree under HALVORAN_SOURCE_ROOT
 * and expects no findings, printing any it gets through Describe. The others give Find only the
 * sample form kForm and small dialog sources. Each sample source includes ui_CDlgSample.h, because
 * only sources that include a form are matched to it. Every finding is checked for its form,
 * widget and path:line.
 */
#include "tests/console/accessibility/HiddenTextCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using HiddenTextCheck::File;
using HiddenTextCheck::Finding;

// Gives one line per finding, so a failed expectation names the form, widget, fixed name and code
// position to look at; no findings give an empty string.
std::string Describe(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& finding : findings)
        text += (finding.form + ": " + finding.widget + " is read as \"" + finding.accessibleName
            + "\" while the code sets its text (" + finding.where + ")\n")
                    .toStdString();
    return text;
}

// No label or button of the program keeps a fixed accessible name over a text its code sets.
TEST(AccessibleNames, NoFixedNameHidesATextTheCodeSets)
{
    const std::vector<File> forms = HiddenTextCheck::Forms(HALVORAN_SOURCE_ROOT);
    const std::vector<File> sources = HiddenTextCheck::Sources(HALVORAN_SOURCE_ROOT);
    // Both lists must be non-empty: with a wrong root Find would get nothing to search, report
    // nothing, and the test would pass without checking any code.
    ASSERT_FALSE(forms.empty());
    ASSERT_FALSE(sources.empty());
    const std::vector<Finding> findings = HiddenTextCheck::Find(forms, sources);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

// A form with a value label and a promoted button that both carry a fixed name, an edit named by its label,
// and a label without a fixed name.
const char* const kForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>CDlgSample</class>
 <widget class="QDialog" name="CDlgSample">
  <layout class="QVBoxLayout" name="layoutMain">
   <item><widget class="QLabel" name="labelValue">
    <property name="text"><string>...</string></property>
    <property name="accessibleName"><string>Value</string></property>
   </widget></item>
   <item><widget class="CSampleButton" name="buttonSave">
    <property name="text"><string>Save</string></property>
    <property name="accessibleName"><string>Save</string></property>
   </widget></item>
   <item><widget class="QLineEdit" name="editName">
    <property name="accessibleName"><string>Name</string></property>
   </widget></item>
   <item><widget class="QLabel" name="labelPlain">
    <property name="text"><string>Plain</string></property>
   </widget></item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget><class>CSampleButton</class><extends>QPushButton</extends></customwidget>
 </customwidgets>
</ui>
)";

// Each case is a dialog's code and the object names that must be reported for it. An empty set
// means nothing is hidden: the name is set beside the text, the widget is an edit or has no fixed
// name, the text appears only in a comment or literal, or the widgets are only handed on for other
// things.
TEST(HiddenTextCheck, FindsEachWayTheCodeSetsATextUnderAFixedName)
{
    struct Case {
        const char* what;
        const char* code; // the dialog's functions, after its includes
        // Object names from kForm; an empty set means the code must give no finding at all.
        std::set<QString> hidden;
    };
    const Case cases[] = {
        { "a direct text", "void CDlgSample::Show(int v) { m_ui->labelValue->setText(QString::number(v)); }",
            { "labelValue" } },
        { "a caption and its name together",
            "void CDlgSample::Busy(bool b)\n{\n    const QString c = b ? \"Stop\" : \"Save\";\n"
            "    m_ui->buttonSave->setText(c);\n    m_ui->buttonSave->setAccessibleName(c);\n}",
            {} },
        { "an edit's value", "void CDlgSample::Show() { m_ui->editName->setText(\"x\"); }", {} },
        { "a label without a fixed name", "void CDlgSample::Show() { m_ui->labelPlain->setText(\"x\"); }", {} },
        { "an array of labels",
            "void CDlgSample::Show(const QStringList& t)\n{\n"
            "    const std::array<QLabel*, 2> labels { m_ui->labelValue, m_ui->labelPlain };\n"
            "    for (std::size_t i = 0; i < labels.size(); ++i)\n        labels[i]->setText(t[i]);\n}",
            { "labelValue" } },
        { "a choice between two widgets",
            "void CDlgSample::Show(bool first)\n{\n    (first ? m_ui->labelValue : m_ui->buttonSave)\n"
            "        ->setText(\"x\");\n}",
            { "labelValue", "buttonSave" } },
        { "a helper that sets its parameter's text",
            "namespace {\nvoid Caption(QAbstractButton* button, const QString& text = {})\n{\n"
            "    button->setText(text);\n}\n} // namespace\n"
            "CDlgSample::CDlgSample(QWidget* parent)\n    : QDialog(parent)\n    , m_ui { new Ui::CDlgSample }\n{\n"
            "    connect(m_ui->buttonSave, &QPushButton::clicked, this, [this] { Caption(m_ui->buttonSave, \"Stop\"); "
            "});\n}",
            { "buttonSave" } },
        { "a helper that names its parameter too",
            "void Caption(QAbstractButton* button, const QString& text)\n{\n    button->setText(text);\n"
            "    button->setAccessibleName(text);\n}\nvoid CDlgSample::Stop() { Caption(m_ui->buttonSave, \"Stop\"); }",
            {} },
        { "a signal connected to the label's text",
            "CDlgSample::CDlgSample() { connect(m_worker, &Worker::Text, m_ui->labelValue, &QLabel::setText); }",
            { "labelValue" } },
        { "a struct the widgets go into",
            "CDlgSample::CDlgSample() { m_shown = std::make_unique<Shown>(ShownWidgets { this, m_ui->labelValue }); }\n"
            "void Shown::Show() { m_widgets.value->setText(\"x\"); }",
            { "labelValue" } },
        { "a member the widget is kept in",
            "CDlgSample::CDlgSample() { m_pValue = m_ui->labelValue; }\n"
            "void CDlgSample::Show() { m_pValue->setText(\"x\"); }",
            { "labelValue" } },
        { "comments and literals",
            "void CDlgSample::Show()\n{\n    // m_ui->labelValue->setText(\"x\");\n"
            "    Log(\"m_ui->buttonSave->setText(\");\n    Log(R\"(m_ui->labelValue->setText()\");\n}",
            {} },
        { "buttons handed on for other things",
            "void CDlgSample::Busy(bool b)\n{\n    for (QPushButton* button : { m_ui->buttonSave })\n"
            "        button->setEnabled(!b);\n    setTabOrder(m_ui->editName, m_ui->buttonSave);\n}\n"
            "void Shown::Show() { m_widgets.value->setText(\"x\"); }",
            {} },
    };
    // Each case is checked against the same single form, so every finding must name that .ui file.
    const std::vector<File> forms { { "settings/sample/CDlgSample.ui", kForm } };
    for (const Case& c : cases) {
        // The include of ui_CDlgSample.h ties the sample source to the form; without it no case
        // could give a finding.
        const QString code
            = QString("#include \"settings/sample/CDlgSample.h\"\n#include \"ui_CDlgSample.h\"\n\n") + c.code + "\n";
        std::set<QString> found;
        // Only the widget names are gathered, into a set, so the order of findings does not matter
        // and a widget reported twice still counts once.
        for (const Finding& finding : HiddenTextCheck::Find(forms, { { "settings/sample/CDlgSample.cpp", code } })) {
            found.insert(finding.widget);
            EXPECT_EQ(finding.form, "settings/sample/CDlgSample.ui");
            EXPECT_TRUE(finding.where.startsWith("settings/sample/CDlgSample.cpp:")) << finding.where.toStdString();
        }
        // In the last case m_widgets.value gets a text, but no struct in that code was built from
        // a form widget, so it must not be linked to labelValue.
        EXPECT_EQ(found, c.hidden) << c.what;
    }
}

TEST(HiddenTextCheck, OnlySourcesThatIncludeTheFormAreMatchedToIt)
{
    // Another dialog's label of the same name is not this form's.
    const std::vector<File> forms { { "settings/sample/CDlgSample.ui", kForm } };
    // The same widget name and setText call as a real finding, but the source includes only
    // ui_CDlgOther.h. A form is matched by its include, not by the widget name alone.
    const QString other = "#include \"ui_CDlgOther.h\"\nvoid CDlgOther::Show() { m_ui->labelValue->setText(\"x\"); }\n";
    EXPECT_TRUE(HiddenTextCheck::Find(forms, { { "settings/other/CDlgOther.cpp", other } }).empty());
}

TEST(HiddenTextCheck, NamesTheLineThatSetsTheText)
{
    const std::vector<File> forms { { "settings/sample/CDlgSample.ui", kForm } };
    const QString code = "#include \"ui_CDlgSample.h\"\n\nvoid CDlgSample::Show()\n{\n"
                         "    m_ui->labelValue->setText(\"x\");\n}\n";
    const std::vector<Finding> findings = HiddenTextCheck::Find(forms, { { "settings/sample/CDlgSample.cpp", code } });
    ASSERT_EQ(findings.size(), 1u);
    // The name reported is the form's accessibleName, not its text "...".
    EXPECT_EQ(findings[0].accessibleName, "Value");
    EXPECT_EQ(findings[0].where, "settings/sample/CDlgSample.cpp:5");
}

} // namespace
