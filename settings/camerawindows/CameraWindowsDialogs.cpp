/*
 * Registers window makers that build a camera-controls window of the given class and tie its
 * ControlsClosed signal to the owner's closed callback.
 */
#include "settings/camerawindows/CameraWindowsDialogs.h"

#include "settings/camerawindows/DlgCameraControls.h"

namespace {

template <class Window> DialogOpeners::WindowMaker Maker()
{
    return [](const UnitContext& unit, std::function<void()> closed) -> std::unique_ptr<QWidget> {
        // The window is also the connection's context, so the callback is dropped together with
        // the window.
        auto window = std::make_unique<Window>(unit);
        // Queued: the owner ends the window after the event that asked for it.
        QObject::connect(
            window.get(), &DlgCameraControls::ControlsClosed, window.get(), std::move(closed), Qt::QueuedConnection);
        return window;
    };
}

} // namespace

void RegisterCameraWindowsDialogs(DialogOpeners& openers)
{
    openers.RegisterWindow("DlgVarnixHDCameraControls", Maker<DlgVarnixHDCameraControls>());
    openers.RegisterWindow("DlgQ7TCameraControls", Maker<DlgQ7TCameraControls>());
}
