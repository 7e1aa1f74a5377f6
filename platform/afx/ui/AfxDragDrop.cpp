// Drag and drop of files: an event filter on the window's widget turns the
// toolkit's drop of local files into WM_DROPFILES.
#include "platform/afx/ui/AfxDragDrop.h"

#include "platform/afx/ui/AfxDC_p.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QUrl>

#include <cstring>
#include <map>
#include <set>

namespace kvdrop {
namespace {

// One drop, from the event that brings it to the handler that ends it. DragAcceptFiles puts a
// DropFilter on the widget; on a drop the filter passes the local paths to KvDropFiles, which
// stores them in a record here and sends its handle with WM_DROPFILES. The handler reads the
// record through DragQueryFile and DragQueryPoint, and the handle stays valid until DragFinish.
struct DropRec
{
    std::vector<std::string> paths; // program paths
    POINT pt {0, 0};
};

kvdc::HandleTable<DropRec>& drops()
{
    // Allocated once and not destroyed at exit, so handles still work while other statics are
    // being torn down.
    static auto& t = *new kvdc::HandleTable<DropRec>;
    return t;
}

DropRec* dropOf(HDROP h) { return drops().find(h); }

// Skips URLs that are not local files, so a drag of web links alone gives an empty list and is
// left to the widget.
std::vector<std::string> localFiles(const QMimeData* md)
{
    std::vector<std::string> v;
    if (!md || !md->hasUrls())
        return v;
    for (const QUrl& u : md->urls())
        if (u.isLocalFile())
            v.push_back(u.toLocalFile().toStdString());
    return v;
}

class DropFilter : public QObject
{
public:
    explicit DropFilter(HWND hWnd) : m_hWnd(hWnd) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves for their MIME
            // data.
            auto* d = static_cast<QDropEvent*>(e);
            if (!localFiles(d->mimeData()).empty()) {
                d->acceptProposedAction();
                return true;
            }
            return false;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            std::vector<std::string> files = localFiles(d->mimeData());
            if (files.empty())
                return false;
            QPoint p = d->position().toPoint();
            d->acceptProposedAction();
            KvDropFiles(m_hWnd, files, POINT {p.x(), p.y()});
            return true;
        }
        default: return false;
        }
    }

private:
    HWND m_hWnd;
};

// Doubles as the record of which windows accept files: KvDropFiles refuses a window that has no
// entry.
std::map<HWND, DropFilter*>& filters()
{
    static std::map<HWND, DropFilter*> m;
    return m;
}

} // namespace
} // namespace kvdrop

using namespace kvdrop;

void DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    QWidget* w = kvui::widgetOf(hWnd);
    if (!w)
        return;
    auto it = filters().find(hWnd);
    if (fAccept && it == filters().end()) {
        auto* f = new DropFilter(hWnd);
        // The filter lives and dies with the widget.
        f->setParent(w);
        // Drops the entry with the widget, so a later window with the same handle value does not
        // find a dead filter.
        QObject::connect(w, &QObject::destroyed, [hWnd]() { filters().erase(hWnd); });
        w->installEventFilter(f);
        w->setAcceptDrops(true);
        filters()[hWnd] = f;
    } else if (!fAccept && it != filters().end()) {
        w->removeEventFilter(it->second);
        w->setAcceptDrops(false);
        delete it->second;
        filters().erase(it);
    }
}

BOOL KvDropFiles(HWND hWnd, const std::vector<std::string>& hostPaths, POINT pt)
{
    // Checked before the record is made, so a refused drop leaves no handle to free.
    if (!filters().count(hWnd) || hostPaths.empty())
        return FALSE;
    auto* d = new DropRec;
    for (const std::string& s : hostPaths)
        d->paths.push_back(KvToProgramPath(s.c_str()));
    d->pt = pt;
    // The window's handler owns the drop and ends it with DragFinish.
    SendMessage(hWnd, WM_DROPFILES, (WPARAM)drops().add<HDROP>(d), 0);
    return TRUE;
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    DropRec* d = dropOf(hDrop);
    if (!d)
        return 0;
    if (iFile == 0xFFFFFFFFu)
        return UINT(d->paths.size());
    if (iFile >= d->paths.size())
        return 0;
    const std::string& s = d->paths[iFile];
    // The length excludes the terminator; a caller must allocate one byte more.
    if (!lpszFile)
        return UINT(s.size());
    if (cch == 0)
        return 0;
    // Cuts a long path to fit: 10 bytes with cch 5 copy 4, add the terminator and return 4.
    size_t n = std::min<size_t>(s.size(), cch - 1);
    std::memcpy(lpszFile, s.data(), n);
    lpszFile[n] = 0;
    return UINT(n);
}

BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt)
{
    DropRec* d = dropOf(hDrop);
    if (!d || !lppt)
        return FALSE;
    *lppt = d->pt;
    return TRUE;
}

void DragFinish(HDROP hDrop)
{
    drops().free(hDrop);
}
