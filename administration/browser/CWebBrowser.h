#pragma once

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QWebEngineProfile;
class QWebEngineView;

// Hosts a local web page and offers its owner script calls and input reads. The engine answers later, so
// every call takes a callback that runs on the GUI thread (never when the browser is gone). The page gets
// no bridge into the program, opens no windows and navigates only to local files; its tiles and searches
// may reach the network.
class CWebBrowser : public QWidget {
    Q_OBJECT
public:
    using ScriptDone = std::function<void(bool ok, const QVariant& result)>;

    explicit CWebBrowser(QWidget* parent = nullptr);
    ~CWebBrowser() override;

    void Navigate(const QUrl& url);
    // Stops the page's own load while it is still loading (its pending pictures, say); a load stopped so is
    // not reported as failed.
    void Stop();
    void Reload();

    // Calls the page's global function by name (letters, digits and "_" only) with the arguments as string
    // literals, in order. ok is false when there is no page, no such function or the call threw.
    void CallJScript(const QString& function, const QStringList& arguments, ScriptDone done = {});
    void CallJScript0(const QString& function, ScriptDone done = {}) { CallJScript(function, {}, std::move(done)); }
    void CallJScript1(const QString& function, const QString& argument, ScriptDone done = {})
    {
        CallJScript(function, { argument }, std::move(done));
    }
    void CallJScript2(const QString& function, const QString& first, const QString& second, ScriptDone done = {})
    {
        CallJScript(function, { first, second }, std::move(done));
    }

    // The value of the first input element whose name is "CurrLocation" (any letter case) as latitude and
    // longitude; none when there is no such element or its value is not a position.
    void GetCurrentLocation(std::function<void(std::optional<std::pair<double, double>>)> done);
    // "SearchSuccess" read the same way: 1 found, -1 nothing found, 0 otherwise.
    void GetSearchResult(std::function<void(int)> done);

    // The widget that takes the page's mouse and keys (the view's focus proxy); null before the first page.
    QWidget* InputWidget() const;
    QWebEngineView* View() const { return m_view; }

signals:
    // A new input widget appeared (the engine makes it with the first page).
    void InputWidgetChanged(QWidget* widget);
    // The browser engine did not start or stopped; the page cannot be shown.
    void EngineFailed();
    void PageLoadFailed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadInput(const QString& name, std::function<void(std::optional<QString>)> done);
    void WatchInputWidget();

    QWebEngineProfile* m_profile = nullptr;
    QWebEngineView* m_view = nullptr;
    QPointer<QWidget> m_inputWidget;
    bool m_bLoading = false;
    bool m_bStopped = false; // the load in progress was stopped by Stop, so its end is no failure
    bool m_bClosing = false;
};
