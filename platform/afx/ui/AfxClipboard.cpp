// The clipboard: formats become MIME types of the toolkit's clipboard
// ("text/plain" for text, images for bitmaps, our own types for metafiles
// and registered formats), so text and pictures reach other programs.
#include "platform/afx/ui/AfxClipboard.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxDC_p.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kvclip {
namespace {

struct GlobalBlock
{
    std::vector<uint8_t> bytes;
    int nLocks = 0;
};

kvdc::HandleTable<GlobalBlock>& blocks()
{
    static auto& t = *new kvdc::HandleTable<GlobalBlock>;
    return t;
}

GlobalBlock* blockOf(HGLOBAL h) { return blocks().find(h); }

std::map<UINT, std::string>& registered()
{
    static std::map<UINT, std::string> m;
    return m;
}

const char* kEmfMime = "application/x-kv-emf";

// Standard formats whose blocks travel as they are, under the type their
// content has among other programs.
struct StandardFormat
{
    UINT nFormat;
    const char* pszMime;
};
const StandardFormat aStandardFormats[] = {
    {CF_WAVE, "audio/wav"},
};

QString mimeOf(UINT nFormat)
{
    switch (nFormat) {
    case CF_TEXT:
    case CF_UNICODETEXT: return "text/plain";
    case CF_ENHMETAFILE: return kEmfMime;
    default: break;
    }
    for (const StandardFormat& format : aStandardFormats)
        if (format.nFormat == nFormat)
            return format.pszMime;
    auto it = registered().find(nFormat);
    return it == registered().end() ? QString() : "application/x-kv-" + QString::fromStdString(it->second);
}

struct ClipState
{
    bool bOpen = false;
    bool bEmptied = false;
    std::unique_ptr<QMimeData> pending;
    // Handles given out by GetClipboardData, freed when the clipboard closes.
    std::vector<HANDLE> handedOut;
    std::vector<int> kinds; // 0 block, 1 bitmap, 2 metafile
};

ClipState& state()
{
    static ClipState s;
    return s;
}

void freeHandedOut()
{
    ClipState& s = state();
    for (size_t i = 0; i < s.handedOut.size(); ++i) {
        if (s.kinds[i] == 0)
            GlobalFree(s.handedOut[i]);
        else if (s.kinds[i] == 1)
            kvui::freeImageHandle(s.handedOut[i]);
        else
            DeleteEnhMetaFile((HENHMETAFILE)s.handedOut[i]);
    }
    s.handedOut.clear();
    s.kinds.clear();
}

HGLOBAL blockWith(const void* p, size_t n)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    if (auto* b = blockOf(h); b && n)
        std::memcpy(b->bytes.data(), p, n);
    return h;
}

} // namespace
} // namespace kvclip

using namespace kvclip;

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    (void)uFlags; // blocks always start zeroed
    auto* p = new GlobalBlock;
    p->bytes.assign(dwBytes, 0);
    return blocks().add<HGLOBAL>(p);
}

void* GlobalLock(HGLOBAL h)
{
    GlobalBlock* b = blockOf(h);
    if (!b)
        return nullptr;
    ++b->nLocks;
    // A zero-length block still has an address to lock.
    if (b->bytes.empty())
        b->bytes.reserve(1);
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL h)
{
    GlobalBlock* b = blockOf(h);
    if (!b || b->nLocks == 0)
        return FALSE;
    return --b->nLocks > 0;
}

SIZE_T GlobalSize(HGLOBAL h)
{
    GlobalBlock* b = blockOf(h);
    return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL h)
{
    return blocks().free(h) ? nullptr : h;
}

BOOL OpenClipboard(HWND)
{
    ClipState& s = state();
    if (s.bOpen)
        return FALSE;
    kvui::ensureToolkit();
    s.bOpen = true;
    s.bEmptied = false;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipState& s = state();
    if (!s.bOpen)
        return FALSE;
    if (s.bEmptied && s.pending)
        QGuiApplication::clipboard()->setMimeData(s.pending.release());
    s.pending.reset();
    freeHandedOut();
    s.bOpen = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipState& s = state();
    if (!s.bOpen)
        return FALSE;
    s.bEmptied = true;
    s.pending = std::make_unique<QMimeData>();
    QGuiApplication::clipboard()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    ClipState& s = state();
    // Windows lets only the owner that emptied the clipboard put data on it.
    if (!s.bOpen || !s.bEmptied || !hMem)
        return nullptr;
    QMimeData* md = s.pending.get();
    if (uFormat == CF_BITMAP) {
        QImage* img = kvui::imageOfHandle(hMem);
        if (!img)
            return nullptr;
        md->setImageData(*img);
        kvui::freeImageHandle(hMem);
        return hMem;
    }
    if (uFormat == CF_ENHMETAFILE) {
        UINT n = GetEnhMetaFileBits((HENHMETAFILE)hMem, 0, nullptr);
        if (!n)
            return nullptr;
        QByteArray bytes(int(n), 0);
        GetEnhMetaFileBits((HENHMETAFILE)hMem, n, reinterpret_cast<BYTE*>(bytes.data()));
        md->setData(kEmfMime, bytes);
        DeleteEnhMetaFile((HENHMETAFILE)hMem);
        return hMem;
    }
    GlobalBlock* b = blockOf(hMem);
    QString mime = mimeOf(uFormat);
    if (!b || mime.isEmpty())
        return nullptr;
    if (uFormat == CF_TEXT) {
        // Text ends at its first zero.
        size_t n = strnlen(reinterpret_cast<const char*>(b->bytes.data()), b->bytes.size());
        md->setText(QString::fromStdString(KvToUtf8(reinterpret_cast<const char*>(b->bytes.data()), int(n))));
    } else if (uFormat == CF_UNICODETEXT) {
        size_t n = 0;
        auto* w = reinterpret_cast<const char16_t*>(b->bytes.data());
        while (n < b->bytes.size() / 2 && w[n])
            ++n;
        md->setText(QString::fromUtf16(w, qsizetype(n)));
    } else {
        md->setData(mime, QByteArray(reinterpret_cast<const char*>(b->bytes.data()), int(b->bytes.size())));
    }
    GlobalFree(hMem);
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    ClipState& s = state();
    if (!s.bOpen)
        return nullptr;
    const QMimeData* md = s.pending ? s.pending.get() : QGuiApplication::clipboard()->mimeData();
    if (!md)
        return nullptr;
    HANDLE h = nullptr;
    int nKind = 0;
    if (uFormat == CF_BITMAP) {
        if (!md->hasImage())
            return nullptr;
        QImage img = qvariant_cast<QImage>(md->imageData()).convertToFormat(QImage::Format_ARGB32);
        h = kvui::makeImageHandle(img, kvui::ImageKind::Bitmap);
        nKind = 1;
    } else if (uFormat == CF_ENHMETAFILE) {
        QByteArray bytes = md->data(kEmfMime);
        h = bytes.isEmpty() ? nullptr : SetEnhMetaFileBits(UINT(bytes.size()), reinterpret_cast<const BYTE*>(bytes.constData()));
        nKind = 2;
    } else if (uFormat == CF_TEXT) {
        if (!md->hasText())
            return nullptr;
        CString str = KvFromUtf8(md->text().toStdString());
        h = blockWith((LPCSTR)str, size_t(str.GetLength()) + 1);
    } else if (uFormat == CF_UNICODETEXT) {
        if (!md->hasText())
            return nullptr;
        QString t = md->text();
        h = blockWith(t.utf16(), size_t(t.size() + 1) * 2);
    } else {
        QString mime = mimeOf(uFormat);
        if (mime.isEmpty() || !md->hasFormat(mime))
            return nullptr;
        QByteArray bytes = md->data(mime);
        h = blockWith(bytes.constData(), size_t(bytes.size()));
    }
    if (h) {
        s.handedOut.push_back(h);
        s.kinds.push_back(nKind);
    }
    return h;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    kvui::ensureToolkit();
    ClipState& s = state();
    const QMimeData* md = s.pending ? s.pending.get() : QGuiApplication::clipboard()->mimeData();
    if (!md)
        return FALSE;
    if (format == CF_BITMAP || format == CF_DIB)
        return md->hasImage();
    QString mime = mimeOf(format);
    return !mime.isEmpty() && md->hasFormat(mime);
}

UINT RegisterClipboardFormat(LPCSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat)
        return 0;
    CString name(lpszFormat);
    for (const auto& [id, strName] : registered())
        if (name.CompareNoCase(strName.c_str()) == 0)
            return id;
    UINT id = 0xC000 + UINT(registered().size());
    registered()[id] = lpszFormat;
    return id;
}

int CountClipboardFormats()
{
    kvui::ensureToolkit();
    const QMimeData* md = QGuiApplication::clipboard()->mimeData();
    if (!md)
        return 0;
    int n = (md->hasText() ? 1 : 0) + (md->hasImage() ? 1 : 0) + (md->hasFormat(kEmfMime) ? 1 : 0);
    for (const StandardFormat& format : aStandardFormats)
        if (md->hasFormat(format.pszMime))
            ++n;
    for (const auto& [id, strName] : registered())
        if (md->hasFormat(mimeOf(id)))
            ++n;
    return n;
}
