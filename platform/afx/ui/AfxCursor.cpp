// SetCursor's shape on screen: the window layer keeps the current cursor
// handle and hands it here; standard ids map to the toolkit's shapes and
// resource cursors to their pictures. The arrow gives every window its own
// cursor back.
#include "platform/afx/ui/AfxCursor.h"

#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

namespace kvcursor {
namespace {

bool g_bOverride = false;

bool shapeOf(HCURSOR h, Qt::CursorShape& shape)
{
    switch ((ULONG_PTR)h) {
    case 32512: shape = Qt::ArrowCursor; return true;
    case 32513: shape = Qt::IBeamCursor; return true;
    case 32514: shape = Qt::WaitCursor; return true;
    case 32515: shape = Qt::CrossCursor; return true;
    case 32516: shape = Qt::UpArrowCursor; return true;
    case 32642: shape = Qt::SizeFDiagCursor; return true;
    case 32643: shape = Qt::SizeBDiagCursor; return true;
    case 32644: shape = Qt::SizeHorCursor; return true;
    case 32645: shape = Qt::SizeVerCursor; return true;
    case 32646: shape = Qt::SizeAllCursor; return true;
    case 32648: shape = Qt::ForbiddenCursor; return true;
    case 32649: shape = Qt::PointingHandCursor; return true;
    case 32650: shape = Qt::BusyCursor; return true;
    default: return false;
    }
}

void show(const QCursor& c)
{
    if (g_bOverride)
        QGuiApplication::changeOverrideCursor(c);
    else
        QGuiApplication::setOverrideCursor(c);
    g_bOverride = true;
}

HCURSOR applyCursor(HCURSOR h)
{
    kvui::ensureToolkit();
    Qt::CursorShape shape;
    if (!h || (shapeOf(h, shape) && shape == Qt::ArrowCursor)) {
        if (g_bOverride)
            QGuiApplication::restoreOverrideCursor();
        g_bOverride = false;
        return h;
    }
    if (shapeOf(h, shape)) {
        show(QCursor(shape));
    } else if (QImage* img = kvui::imageOfHandle(h)) {
        // A resource cursor's hot spot is its centre unless the picture says otherwise.
        show(QCursor(QPixmap::fromImage(*img)));
    }
    return h;
}

struct CursorHookInstaller
{
    CursorHookInstaller() { KvSetCursorHook(&applyCursor); }
};
CursorHookInstaller g_cursorHook;

} // namespace
} // namespace kvcursor

CWaitCursor::CWaitCursor() : m_hOld(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

CWaitCursor::~CWaitCursor()
{
    HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(m_hOld && m_hOld != LoadCursor(nullptr, IDC_WAIT) ? m_hOld : hArrow);
}

void CWaitCursor::Restore() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }

int KvShownCursorShape()
{
    kvui::ensureToolkit();
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
}
