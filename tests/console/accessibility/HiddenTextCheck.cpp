/*
 * Finds widgets in Qt Designer forms that carry a fixed accessible name while C++ code changes
 * their displayed text, so that the name is read instead of the text the code sets. Checker first
 * reads each form for its named text-showing widgets, then blanks each source, splits it into
 * top-level bodies and collects the text settings in each. Follow then traces, over all sources,
 * receivers that are not form widgets back to parameters, locals and stored members. Run reports
 * only in sources that include a form's ui header: direct settings, calls to helpers, widgets
 * stored into traced members and widgets handed on in traced code, with one finding per form and
 * widget.
 */
#include "tests/console/accessibility/HiddenTextCheck.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <map>
#include <optional>
#include <set>

namespace HiddenTextCheck {
namespace {

// The kinds of widget whose own text is what a screen reader reads when no fixed name is set.
bool ShowsItsText(const QString& kind)
{
    // Only these exact class names count; ReadForm first maps custom classes to one of them
    // through the form's extends entries.
    static const QStringList kinds { "QLabel", "QAbstractButton", "QPushButton", "QToolButton", "QCheckBox",
        "QRadioButton", "QCommandLinkButton", "QGroupBox" };
    return kinds.contains(kind);
}

struct NamedWidget {
    QString name;
    QString accessibleName;
};

// The widgets of one form that show their text and carry a fixed accessible name, by object name.
struct Form {
    QString path;
    QString uiHeader; // ui_<form>.h, which the form's dialog includes
    // Keyed by object name; if two widgets share a name, the one whose end tag comes last wins.
    std::map<QString, NamedWidget> named;
};

// Walks the form's XML once, keeping a stack of open widgets and a stack of element names so each
// element knows its parent.
Form ReadForm(const File& file)
{
    // A widget being read: its object name, its class and the accessible name found among its own
    // properties.
    struct Open {
        QString name;
        QString kind;
        QString accessibleName;
    };
    std::vector<Open> widgets;
    // Widgets in the order their end tags appear, so children come before their parents.
    std::vector<Open> done;
    // Custom class to the class it extends, taken from the customwidget entries.
    std::map<QString, QString> extends;
    QStringList elements;
    // Set only for a property directly inside a widget, so properties of other elements never
    // supply an accessible name.
    QString property;
    // Class of the customwidget being read; its extends entry comes after it.
    QString customClass;
    QXmlStreamReader xml(file.text);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString element = xml.name().toString();
            const QString parent = elements.isEmpty() ? QString() : elements.back();
            elements << element;
            if (element == "widget") {
                widgets.push_back(
                    { xml.attributes().value("name").toString(), xml.attributes().value("class").toString(), {} });
            } else if (element == "property") {
                property = parent == "widget" ? xml.attributes().value("name").toString() : QString();
            } else if (element == "string" && parent == "property" && property == "accessibleName"
                && !widgets.empty()) {
                widgets.back().accessibleName = xml.readElementText();
                // readElementText consumes the end tag, so the end-element branch never sees it
                // and the element is popped here to keep the stack in step.
                elements.removeLast();
            } else if (element == "class" && parent == "customwidget") {
                customClass = xml.readElementText();
                elements.removeLast();
            } else if (element == "extends" && parent == "customwidget") {
                extends[customClass] = xml.readElementText();
                elements.removeLast();
            }
        } else if (xml.isEndElement()) {
            // A widget's end tag closes the innermost open widget.
            if (xml.name() == u"widget" && !widgets.empty()) {
                done.push_back(widgets.back());
                widgets.pop_back();
            }
            if (!elements.isEmpty())
                elements.removeLast();
        }
    }
    // A source is tied to this form by including ui_<base>.h; for "dialogs/Login.ui" that is
    // ui_Login.h.
    Form form { file.path, "ui_" + QFileInfo(file.path).completeBaseName() + ".h", {} };
    for (Open& widget : done) {
        // Follows extends chains towards a known class, stopping after ten steps so a chain that
        // loops back still ends.
        for (int i = 0; i < 10 && extends.count(widget.kind); ++i)
            widget.kind = extends[widget.kind];
        // Only widgets that show their own text and have a non-empty fixed name can hide a text.
        if (ShowsItsText(widget.kind) && !widget.accessibleName.isEmpty())
            form.named[widget.name] = { widget.name, widget.accessibleName };
    }
    return form;
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

// The code with comments, preprocessor lines and the insides of literals blanked; positions and lines are kept.
QString Blanked(const QString& text)
{
    // Works on a copy in which each character keeps its index and each newline survives, so
    // positions and line numbers found in it hold for the original.
    QString out = text;
    const qsizetype n = text.size();
    // Turns [from, to) into spaces, sparing newlines.
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            if (out[i] != '\n')
                out[i] = ' ';
    };
    // Position of what at or after from, or n when absent, so an unclosed comment or literal runs
    // to the end.
    const auto endOf = [&text, n](const QString& what, qsizetype from) {
        const qsizetype at = text.indexOf(what, from);
        return at < 0 ? n : at;
    };
    // Stays true until the line shows anything but whitespace, so a '#' after indentation still
    // starts a preprocessor line.
    bool lineStart = true;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == '#') {
            const qsizetype end = endOf("\n", i);
            blank(i, end);
            i = end;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == '/' && next == '/') {
            const qsizetype end = endOf("\n", i);
            blank(i, end);
            i = end;
        } else if (c == '/' && next == '*') {
            const qsizetype end = std::min(n, endOf("*/", i + 2) + 2);
            blank(i, end);
            i = end;
        } else if (c == 'R' && next == '"' && (i == 0 || !IsWordChar(text[i - 1]))) {
            // A raw string R"delim(...)delim": the delimiter is the text between the quote and
            // '(', and the literal ends at ')' + delimiter + '"'. The R and both quotes are kept
            // so the literal still reads as one.
            const qsizetype open = endOf("(", i + 2);
            const QString close = ")" + text.mid(i + 2, open - i - 2) + "\"";
            const qsizetype end = std::min(n, endOf(close, open) + close.size());
            blank(i + 2, end - 1);
            i = end;
        } else if (c == '"' || (c == '\'' && (i == 0 || !text[i - 1].isDigit()))) {
            // An ordinary string or character literal; an apostrophe after a digit is a digit
            // separator as in 1'000 and is left alone. A backslash skips the escaped character,
            // and an unclosed literal stops at the line end.
            qsizetype end = i + 1;
            while (end < n && text[end] != c && text[end] != '\n')
                end += text[end] == '\\' ? 2 : 1;
            end = std::min(n, end);
            // Only the inside is blanked: "a;b" becomes "   " with its quotes, so semicolons and
            // braces in literals cannot mislead Bodies.
            blank(i + 1, end);
            // Steps past the closing quote.
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// A top-level brace block (a function, a class, an initialiser) and the text before it up to the previous one.
struct Body {
    // Text from the previous boundary (a top-level ';', a closed body or a namespace's opening
    // brace) to the opening brace: return type, name, parameters and any member initialisers.
    QString header;
    // Positions of the body's opening and closing brace in the code.
    qsizetype open = 0;
    qsizetype close = 0;
};

// Scans the blanked code with a stack of brace kinds, so braces of namespaces and extern "C" are
// looked through and the bodies inside them count as top-level.
std::vector<Body> Bodies(const QString& code)
{
    // In the blanked code extern "C" reads as extern " ", so only the opening quote is matched.
    static const QRegularExpression transparent(R"(^(inline\s+)?namespace\b|^extern\s*")");
    // Namespace braces are looked through, Block braces nest bodies, and InHeader braces sit
    // inside a header's parentheses and change nothing.
    enum class Brace { Namespace, Block, InHeader };
    std::vector<Body> bodies;
    std::vector<Brace> stack;
    // Nesting of Block braces; a body is open while this is above 0.
    int depth = 0;
    int parentheses = 0; // open parentheses of a header: braces there are default arguments
    // Where the header of the next body starts.
    qsizetype boundary = 0;
    qsizetype open = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (depth == 0 && (c == '(' || c == ')')) {
            // Parentheses are counted only outside bodies.
            parentheses += c == '(' ? 1 : -1;
        } else if (c == '{') {
            if (depth == 0 && parentheses > 0) {
                stack.push_back(Brace::InHeader);
            } else if (depth == 0 && transparent.match(code.mid(boundary, i - boundary).trimmed()).hasMatch()) {
                // The namespace's contents start after its brace, so the next header begins there.
                stack.push_back(Brace::Namespace);
                boundary = i + 1;
            } else {
                stack.push_back(Brace::Block);
                // Only the outermost brace of a body is its opening.
                if (depth++ == 0)
                    open = i;
            }
        } else if (c == '}' && !stack.empty()) {
            const Brace brace = stack.back();
            stack.pop_back();
            if (brace == Brace::Namespace) {
                boundary = i + 1;
            } else if (brace == Brace::Block && --depth == 0) {
                qsizetype next = i + 1;
                while (next < code.size() && code[next].isSpace())
                    ++next;
                // A braced member initialiser of a constructor belongs to the header of the body that follows.
                if (next < code.size() && (code[next] == ',' || code[next] == '{'))
                    continue;
                // For "void A::F() { }" the header holds void A::F() and open and close are the
                // two brace positions.
                bodies.push_back({ code.mid(boundary, open - boundary), open, i });
                boundary = i + 1;
            }
        } else if (c == ';' && depth == 0) {
            // A declaration ending in ';' at top level starts a new header and drops parentheses
            // left open before it.
            boundary = i + 1;
            parentheses = 0;
        }
    }
    return bodies;
}

// Splits an argument or parameter list at its top-level commas.
QStringList TopLevelParts(const QString& list)
{
    // For "a, f(b, c), std::pair<int, int> p" the result is three parts, and the '>' of '->'
    // closes nothing. An empty or blank list gives no parts at all.
    QStringList parts;
    int nesting = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (c == '(' || c == '[' || c == '{' || c == '<')
            ++nesting;
        else if (c == ')' || c == ']' || c == '}' || (c == '>' && (i == 0 || list[i - 1] != '-')))
            --nesting;
        else if (c == ',' && nesting == 0) {
            parts << list.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    if (!list.trimmed().isEmpty())
        parts << list.mid(from).trimmed();
    return parts;
}

// The position after the bracket that matches the one at open, or -1.
qsizetype AfterMatching(const QString& code, qsizetype open)
{
    // Counts only the kind of bracket found at open; for "f(a(b))" with open at the first '(' it
    // returns the index after the last ')'.
    const QChar opening = code[open];
    const QChar closing = opening == '(' ? ')' : opening == '[' ? ']' : '}';
    int nesting = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == opening)
            ++nesting;
        else if (code[i] == closing && --nesting == 0)
            return i + 1;
    }
    return -1;
}

qsizetype SkipSpaceBack(const QString& code, qsizetype end)
{
    while (end > 0 && code[end - 1].isSpace())
        --end;
    return end;
}

// The start of the postfix expression that ends at end: `m_ui->label`, `labels[i]`, `(a ? b : c)`, `item(0)`.
qsizetype ExpressionStart(const QString& code, qsizetype end)
{
    // For "m_ui->label->setText(" with end at the second "->", the word label is stepped over, the
    // "->" before it leads on to m_ui, and nothing joins before m_ui, so the start of m_ui is
    // returned.
    qsizetype at = SkipSpaceBack(code, end);
    while (at > 0) {
        const QChar c = code[at - 1];
        if (c == ')' || c == ']') {
            // Walks back to the bracket that opens this group; an unmatched close stops the walk.
            int nesting = 0;
            qsizetype k = at - 1;
            for (; k >= 0; --k) {
                if (code[k] == ')' || code[k] == ']')
                    ++nesting;
                else if ((code[k] == '(' || code[k] == '[') && --nesting == 0)
                    break;
            }
            if (k < 0)
                break;
            at = SkipSpaceBack(code, k);
            // A call or an index follows a name; a parenthesised group stands alone.
            if (at > 0 && IsWordChar(code[at - 1]))
                continue;
        } else if (IsWordChar(c)) {
            while (at > 0 && IsWordChar(code[at - 1]))
                --at;
        } else {
            break;
        }
        // Names or groups joined by ->, :: or . extend the expression further left; anything else
        // ends it.
        const qsizetype before = SkipSpaceBack(code, at);
        if (before >= 2 && (code.mid(before - 2, 2) == "->" || code.mid(before - 2, 2) == "::")) {
            at = SkipSpaceBack(code, before - 2);
        } else if (before >= 1 && code[before - 1] == '.') {
            at = SkipSpaceBack(code, before - 1);
        } else {
            break;
        }
    }
    return at;
}

QString Compact(QString text)
{
    // Removes all whitespace so "m_ui -> label" and "m_ui->label" compare equal.
    text.remove(QRegularExpression(R"(\s+)"));
    return text;
}

// The last name of a chain of names (`m_ui->labelX` gives labelX), or nothing for any other expression.
QString LastName(const QString& expression)
{
    // "a::b.c" gives c, while "labels[i]" or "(x)" give an empty name, which Widget never finds.
    static const QRegularExpression chain(R"(^(?:\w+(?:->|\.|::))*(\w+)$)");
    const auto match = chain.match(expression);
    return match.hasMatch() ? match.captured(1) : QString();
}

int LineAt(const QString& code, qsizetype at)
{
    // 1-based line; the blanked code keeps every newline, so this matches the source file.
    return static_cast<int>(code.left(at).count('\n')) + 1;
}

struct Setting {
    QString receiver; // compacted
    // Position of the setter's -> or ., or of connect's '('; findings are reported at its line.
    qsizetype at = 0;
    bool named = false; // the same receiver also gets its accessible name in the same body
};

struct Parsed {
    QString path;
    QString code; // blanked
    QStringList forms; // paths of the forms whose ui header it includes
    struct Block {
        Body body;
        std::vector<Setting> settings;
    };
    // The source's top-level bodies, each with the text settings found in it.
    std::vector<Block> blocks;
};

// The text settings of one body: `x->setText(`, `x.setTitle(`, and `connect(..., x, &QLabel::setText)`.
std::vector<Setting> Settings(const QString& code, const Body& body)
{
    // Setters are found through the access operator before their name, so a bare setText( without
    // a receiver is no setting.
    static const QRegularExpression setter(R"((->|\.)\s*(setText|setTitle|setAccessibleName)\s*\()");
    static const QRegularExpression connectCall(R"(\bconnect\s*\()");
    static const QRegularExpression textSlot(R"(^&\s*[\w:]+::(setText|setTitle)$)");
    const QString inside = code.mid(body.open, body.close - body.open);
    std::vector<Setting> settings;
    std::set<QString> named;
    for (auto it = setter.globalMatch(inside); it.hasNext();) {
        const auto match = it.next();
        const qsizetype at = body.open + match.capturedStart();
        // The receiver is the expression that ends at the call's -> or .
        const QString receiver = Compact(code.mid(ExpressionStart(code, at), at - ExpressionStart(code, at)));
        // A setAccessibleName anywhere in the body, before or after, marks the same compacted
        // receiver as named.
        if (match.captured(2) == "setAccessibleName")
            named.insert(receiver);
        else
            settings.push_back({ receiver, at, false });
    }
    for (auto it = connectCall.globalMatch(inside); it.hasNext();) {
        const auto match = it.next();
        // Position of the '(' that the match ends with.
        const qsizetype open = body.open + match.capturedEnd() - 1;
        const qsizetype end = AfterMatching(code, open);
        if (end < 0)
            continue;
        const QStringList arguments = TopLevelParts(code.mid(open + 1, end - open - 2));
        // Each argument naming a setText or setTitle slot makes the argument before it a receiver,
        // as in connect(src, &S::changed, label, &QLabel::setText).
        for (qsizetype i = 1; i < arguments.size(); ++i)
            if (textSlot.match(Compact(arguments[i])).hasMatch())
                settings.push_back({ Compact(arguments[i - 1]), open, false });
    }
    // Applied after both scans so a name set anywhere in the body counts.
    for (Setting& setting : settings)
        setting.named = named.count(setting.receiver) > 0;
    return settings;
}

// A function that sets the text of one of its parameters without its accessible name: its name and the
// parameter's position.
struct Helper {
    QString function;
    qsizetype parameter = 0;
};

// The name of the function a body belongs to and the names of its parameters.
std::pair<QString, QStringList> Signature(const QString& header)
{
    // "void Show(QLabel* label, int n = 0)" gives Show and [label, n]; a header with no '(' or an
    // unclosed one gives an empty name and list.
    static const QRegularExpression lastWord(R"((\w+)\s*$)");
    const qsizetype open = header.indexOf('(');
    const qsizetype end = open < 0 ? -1 : AfterMatching(header, open);
    if (end < 0)
        return {};
    QStringList names;
    // Default values are dropped before the last word is taken as the parameter's name.
    for (const QString& parameter : TopLevelParts(header.mid(open + 1, end - open - 2)))
        names << lastWord.match(parameter.section('=', 0, 0)).captured(1);
    return { lastWord.match(header.left(open)).captured(1), names };
}

QString WithoutIndices(QString expression)
{
    // Drops index brackets with their contents: "m_labels[i].text" becomes "m_labels.text".
    static const QRegularExpression index(R"(\[[^\]]*\])");
    return expression.remove(index);
}

QString Root(const QString& receiver)
{
    // The leading name of a receiver; one starting with '(' or '*' has none and gives an empty
    // string.
    static const QRegularExpression first(R"(^(\w+))");
    return first.match(receiver).captured(1);
}

// The text range that initialises the local v declared in [from, to): `T v { ... }`, `T v[] = ...;`,
// `for (T* v : ...)`.
std::optional<std::pair<qsizetype, qsizetype>> LocalInitialiser(
    const QString& code, qsizetype from, qsizetype to, const QString& v)
{
    // The name must follow a word character, '>', '*' or '&', as a declaration's type ends, and be
    // followed by '=', '{' or ':' but not '==' or '::'.
    const QRegularExpression declaration(
        R"([\w>*&]\s*\b)" + QRegularExpression::escape(v) + R"(\s*(?:\[[^\]]*\]\s*)?(=(?!=)|\{|:(?!:)))");
    // Only the first match in the range is used.
    const auto match = declaration.match(code.mid(from, to - from));
    if (!match.hasMatch())
        return std::nullopt;
    const qsizetype begin = from + match.capturedStart(1);
    // A braced initialiser ends after its matching brace, or at to if it is unclosed.
    if (match.captured(1) == "{") {
        const qsizetype end = AfterMatching(code, begin);
        return std::make_pair(begin, end < 0 ? to : end);
    }
    // Up to the end of the statement or of the range-for's parentheses.
    int nesting = 0;
    // For "for (QLabel* l : m_labels)" the range runs from ':' to the ')' that closes the for, the
    // first close with no open partner in the range.
    for (qsizetype i = begin + 1; i < to; ++i) {
        const QChar c = code[i];
        if (c == '(' || c == '[' || c == '{')
            ++nesting;
        else if ((c == ')' || c == ']' || c == '}') && nesting-- == 0)
            return std::make_pair(begin, i);
        else if (c == ';' && nesting == 0)
            return std::make_pair(begin, i);
    }
    return std::make_pair(begin, to);
}

// All tracing happens in the constructor, which runs Follow over every source before Run, since
// helpers and stored members found in one source are checked in the others.
class Checker {
public:
    Checker(const std::vector<File>& forms, const std::vector<File>& sources)
    {
        for (const File& file : forms) {
            Form form = ReadForm(file);
            m_forms[form.path] = form;
        }
        // Any include whose file name equals a form's ui header links the source to that form,
        // whatever folder the include names.
        static const QRegularExpression include(R"(#\s*include\s*[<"]([^>"]+)[>"])");
        for (const File& file : sources) {
            // Includes are read from the original text because Blanked erases preprocessor lines.
            Parsed parsed { file.path, Blanked(file.text), {}, {} };
            for (auto it = include.globalMatch(file.text); it.hasNext();) {
                const QString header = QFileInfo(it.next().captured(1)).fileName();
                for (const auto& [path, form] : m_forms)
                    if (form.uiHeader == header)
                        parsed.forms << path;
            }
            for (const Body& body : Bodies(parsed.code))
                parsed.blocks.push_back({ body, Settings(parsed.code, body) });
            m_sources.push_back(std::move(parsed));
        }
        // Follow covers sources that include no form too, since a helper or a member that gets a
        // text may sit in plain code.
        for (std::size_t i = 0; i < m_sources.size(); ++i)
            for (const Parsed::Block& block : m_sources[i].blocks)
                Follow(i, block);
    }

    std::vector<Finding> Run()
    {
        for (std::size_t i = 0; i < m_sources.size(); ++i) {
            const Parsed& source = m_sources[i];
            // Only sources that include a form can report, since Widget resolves names through
            // those forms alone.
            if (source.forms.isEmpty())
                continue;
            for (const Parsed::Block& block : source.blocks) {
                // A direct setting without a name is reported by the receiver's last name; Report
                // drops names that are no named widget.
                for (const Setting& setting : block.settings)
                    if (!setting.named)
                        Report(source, LastName(setting.receiver), setting.at);
                ThroughHelpers(source, block);
                ThroughStorage(source, block);
            }
            // Ranges come from Follow: a parenthesised choice or a local's initialiser whose
            // widgets receive the text set at range.at.
            for (const Range& range : m_ranges)
                if (range.source == i)
                    for (const auto& [name, at] : HandedOn(source, range.from, range.to))
                        Report(source, name, range.at);
        }
        std::vector<Finding> findings;
        // Map order gives findings sorted by form path, then widget name.
        for (const auto& [key, finding] : m_findings)
            findings.push_back(finding);
        return findings;
    }

private:
    // Code whose widgets get the text set at `at`.
    struct Range {
        std::size_t source = 0;
        qsizetype from = 0;
        qsizetype to = 0;
        // Where the text is set; widgets found in the range are reported at this line.
        qsizetype at = 0;
    };

    // Where the widget behind each receiver that gets a text without a name comes from: a choice written in
    // place, a local's initialiser, a parameter (the function is a helper) or a member or struct stored elsewhere.
    void Follow(std::size_t index, const Parsed::Block& block)
    {
        const Parsed& source = m_sources[index];
        const auto [function, parameters] = Signature(block.body.header);
        for (const Setting& setting : block.settings) {
            // A receiver that is itself a named form widget is reported directly in Run and needs
            // no tracing.
            if (setting.named || Widget(source, LastName(setting.receiver)))
                continue;
            const QString root = Root(setting.receiver);
            // No leading name, as in (cond ? a : b)->setText(...): the widgets written in the
            // expression itself are traced.
            if (root.isEmpty()) {
                const qsizetype start = ExpressionStart(source.code, setting.at);
                m_ranges.push_back({ index, start, setting.at, setting.at });
            } else if (setting.receiver == root && parameters.contains(root)) {
                // Only a receiver that is exactly a parameter makes the function a helper,
                // recorded by name and parameter index.
                m_helpers.push_back({ function, parameters.indexOf(root) });
            } else {
                const QString path = WithoutIndices(setting.receiver);
                // Not a local: the path, such as m_pLabel or m_sides.name, is taken to be stored
                // elsewhere and assignments to it are checked by ThroughStorage.
                if (!FollowLocal(index, block, root, path.mid(root.size()), setting.at, 0)) {
                    m_stored << path;
                    // A path longer than its root has fields, which turns on the struct check in
                    // ThroughStorage.
                    m_storedInStructs = m_storedInStructs || path != root;
                }
            }
        }
    }

    // Follows a local to its initialiser; what it names there that is no local is stored elsewhere, with the
    // receiver's fields (suffix) after it.
    bool FollowLocal(std::size_t index, const Parsed::Block& block, const QString& local, const QString& suffix,
        qsizetype at, int depth)
    {
        const QString& code = m_sources[index].code;
        const auto range = LocalInitialiser(code, block.body.open, block.body.close, local);
        if (!range)
            return false;
        // The initialiser becomes a range, so a widget written in it is reported at the setting's
        // line.
        m_ranges.push_back({ index, range->first, range->second, at });
        static const QRegularExpression word(R"(\b[A-Za-z_]\w*\b)");
        // With QLabel* l = m_pLabel and receiver l, m_pLabel is no local and is stored as is; with
        // auto& side = m_sides[0] and receiver side.name, m_sides.name is stored.
        for (auto it = word.globalMatch(code.mid(range->first, range->second - range->first)); it.hasNext();) {
            const QString name = it.next().captured();
            if (name == local || Widget(m_sources[index], name))
                continue;
            // Chains of locals are followed at most three deep; past that, or for a name that is
            // no local, the name with the suffix is stored.
            if (depth >= 3 || !FollowLocal(index, block, name, suffix, at, depth + 1))
                m_stored << name + suffix;
        }
        return true;
    }

    // The form and widget of a name in a source that includes the form.
    std::optional<std::pair<const Form*, const NamedWidget*>> Widget(const Parsed& source, const QString& name) const
    {
        // Forms are tried in the order listed for the source, and the first that names the widget
        // wins.
        for (const QString& path : source.forms) {
            const Form& form = m_forms.at(path);
            if (auto it = form.named.find(name); it != form.named.end())
                return std::make_pair(&form, &it->second);
        }
        return std::nullopt;
    }

    void Report(const Parsed& source, const QString& name, qsizetype at)
    {
        const auto widget = Widget(source, name);
        if (!widget)
            return;
        // One finding per form and widget: the first place reported is kept and later ones are
        // dropped.
        const auto key = std::make_pair(widget->first->path, name);
        if (!m_findings.count(key))
            m_findings[key] = { widget->first->path, name, widget->second->accessibleName,
                QStringLiteral("%1:%2").arg(source.path).arg(LineAt(source.code, at)) };
    }

    // Widgets handed on as values in [from, to): not followed by a member access nor sending a signal.
    std::vector<std::pair<QString, qsizetype>> HandedOn(const Parsed& source, qsizetype from, qsizetype to) const
    {
        static const QRegularExpression word(R"(\b\w+\b)");
        // A widget followed by ->, a '.' not followed by a digit, or '(' is being used rather than
        // handed on.
        static const QRegularExpression memberAccess(R"(^\s*(->|\.(?!\d)|\())");
        // ", &" after a widget marks it as a connect sender, as in connect(label,
        // &QLabel::linkActivated, ...).
        static const QRegularExpression signalSender(R"(^\s*,\s*&)");
        std::vector<std::pair<QString, qsizetype>> handed;
        const QString inside = source.code.mid(from, to - from);
        for (auto it = word.globalMatch(inside); it.hasNext();) {
            const auto match = it.next();
            if (!Widget(source, match.captured()))
                continue;
            // Only the next 40 characters are examined; both patterns need just the first
            // non-space ones.
            const QString after = source.code.mid(from + match.capturedEnd(), 40);
            if (memberAccess.match(after).hasMatch() || signalSender.match(after).hasMatch())
                continue;
            handed.push_back({ match.captured(), from + match.capturedStart() });
        }
        return handed;
    }

    // A widget assigned to a member that gets a text elsewhere, or put into a struct handed to a call while
    // texts are set through stored structs.
    void ThroughStorage(const Parsed& source, const Parsed::Block& block)
    {
        const QString& code = source.code;
        for (const auto& [name, at] : HandedOn(source, block.body.open, block.body.close)) {
            // Steps back over the widget's whole expression, such as m_ui->status, to whatever
            // precedes it.
            const qsizetype before = SkipSpaceBack(code, ExpressionStart(code, at + name.size()));
            // A lone '=' marks an assignment; the character before it excludes ==, <=, >= and !=.
            if (before >= 2 && code[before - 1] == '=' && !QStringLiteral("=<>!").contains(code[before - 2])) {
                const qsizetype start = ExpressionStart(code, before - 1);
                // For m_pStatus = m_ui->status; the target is m_pStatus, reported if Follow stored
                // it as a receiver without a name.
                const QString target = WithoutIndices(Compact(code.mid(start, before - 1 - start)));
                if (m_stored.contains(target))
                    Report(source, name, at);
            } else if (m_storedInStructs && InStructForACall(code, before)) {
                Report(source, name, at);
            }
        }
    }

    // The expression ending before `end` is an element of a braced list that is an argument of a call.
    static bool InStructForACall(const QString& code, qsizetype end)
    {
        static const QRegularExpression statement(R"(\b(for|if|while|switch)\s*$)");
        bool braced = false;
        int nesting = 0;
        // Walks back from end; each close raises nesting so whole groups are skipped.
        for (qsizetype i = end - 1; i >= 0; --i) {
            const QChar c = code[i];
            if (c == ')' || c == ']' || c == '}') {
                ++nesting;
            } else if (c == '{' && nesting-- == 0) {
                braced = true;
                nesting = 0;
            } else if (c == '(' && nesting-- == 0) {
                // For Show({ m_ui->title, text }) the '(' follows Show and gives true; parentheses
                // of for, if, while and switch give false.
                return braced && !statement.match(code.left(i)).hasMatch();
            } else if (c == '[' && nesting == 0) {
                --nesting;
            } else if (c == ';' && nesting <= 0) {
                return false;
            }
        }
        return false;
    }

    // A helper that sets its parameter's text gets the widget as that argument.
    void ThroughHelpers(const Parsed& source, const Parsed::Block& block)
    {
        const QString& code = source.code;
        for (const Helper& helper : m_helpers) {
            // Matches the helper's name followed by '(' within this body.
            const QRegularExpression call("\\b" + QRegularExpression::escape(helper.function) + R"(\s*\()");
            const QString inside = code.mid(block.body.open, block.body.close - block.body.open);
            for (auto it = call.globalMatch(inside); it.hasNext();) {
                const auto match = it.next();
                const qsizetype open = block.body.open + match.capturedEnd() - 1;
                const qsizetype end = AfterMatching(code, open);
                if (end < 0)
                    continue;
                const QStringList arguments = TopLevelParts(code.mid(open + 1, end - open - 2));
                // With helper (Show, 0), the call Show(m_ui->status, text) reports status at the
                // call's '('; a call with too few arguments reports nothing.
                if (helper.parameter < arguments.size())
                    Report(source, LastName(Compact(arguments[helper.parameter])), open);
            }
        }
    }

    std::map<QString, Form> m_forms;
    // Sources in input order; Range.source indexes this vector.
    std::vector<Parsed> m_sources;
    // Functions, from all sources, that set a parameter's text without its name.
    std::vector<Helper> m_helpers;
    std::vector<Range> m_ranges;
    QStringList m_stored; // members and their fields (`m_pLabel`, `m_sides.name`) that get a text without a name
    bool m_storedInStructs = false; // one of them is a field of a struct
    // Keyed by form path and widget name.
    std::map<std::pair<QString, QString>, Finding> m_findings;
};

// Reads each file matching patterns under the six listed folders of root, recursively and as
// UTF-8, with paths relative to root; files that cannot be opened are skipped.
std::vector<File> Files(const QString& root, const QStringList& patterns)
{
    std::vector<File> files;
    for (const char* folder : { "console", "settings", "administration", "platform", "program", "tools" }) {
        QDirIterator it(root + "/" + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files.push_back({ QDir(root).relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()) });
        }
    }
    return files;
}

} // namespace

std::vector<Finding> Find(const std::vector<File>& forms, const std::vector<File>& sources)
{
    // The Checker lives only for this call, so each call traces the given files afresh.
    return Checker(forms, sources).Run();
}

std::vector<File> Forms(const QString& root)
{
    return Files(root, { "*.ui" });
}

std::vector<File> Sources(const QString& root)
{
    return Files(root, { "*.cpp", "*.h" });
}

} // namespace HiddenTextCheck
