/*
 * Paints pictures, edges, control faces and disabled-state text on device contexts, keeps image
 * lists, and pulls icons out of files. Pictures travel one path: a handle is resolved to a QImage,
 * deviceRect maps the target into device pixels, and paintOn draws inside the DC's clip. Edges,
 * buttons, check boxes and the size grip are built from solid rectangles and lines through the CDC
 * behind the handle. Image lists live in one shared handle table and hold ready-made cells, so
 * masks and scaling are settled when a picture is added, not when it is drawn. Icon extraction
 * parses the file's bytes, rebuilds a small icon file in memory where needed, and wraps the
 * decoded image in an icon handle.
 */
#include "platform/afx/ui/AfxDCImage.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDC_p.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/ui/WinUser.h"

#include <QBuffer>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace kvdcimage {

// Paints on what the DC draws into, inside its clip; the DC's mapping is
// applied by the caller through kvdc::toDevice.
void paintOn(kvdc::DCRec* p, const std::function<void(QPainter&)>& f)
{
    // Two independent limits may apply, the base region and the clip selected into the DC. With
    // both, the drawing is held to their intersection; with neither, the region computed next is
    // not applied at all.
    const bool bAny = p->bBase || p->st.bClip;
    const QRegion clip = (p->bBase && p->st.bClip) ? (p->rgnBase & p->st.rgnClip)
                         : p->bBase                 ? p->rgnBase
                                                    : p->st.rgnClip;
    if (p->pPainter) {
        if (!p->pPainter->isActive())
            return;
        // This painter outlives the call, so the clip, opacity and render hints that the callback
        // sets are undone by the matching restore and do not leak into later drawing.
        p->pPainter->save();
        // A clip the painter already carries is narrowed, not replaced, so the drawing cannot
        // escape the area that was set up before.
        if (bAny)
            p->pPainter->setClipRegion(clip, p->pPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        f(*p->pPainter);
        p->pPainter->restore();
        return;
    }
    QImage* img = kvdc::surfaceOf(p);
    if (!img)
        return;
    {
        // The enclosing block ends this painter before dibAfterDraw runs; the image must be
        // finished with before its pixels are carried into the section's bits.
        QPainter painter(img);
        if (bAny)
            painter.setClipRegion(clip);
        f(painter);
    }
    // A DIB section's bits show what was drawn.
    if (p->kind == kvdc::DCRec::Kind::Memory && p->st.hBitmap)
        kvdc::dibAfterDraw(p->st.hBitmap);
}

// Maps both logical corners and sorts them, since a mapping with an upward axis or a negative
// extent swaps them. QRect takes an inclusive lower right corner, hence the - 1: with a one-to-one
// mapping, x = 10 and w = 5 map to 10 and 15 and give columns 10 to 14, and w = -5 gives columns 5
// to 9.
QRect deviceRect(kvdc::DCRec* p, int x, int y, int w, int h)
{
    const QPoint a = kvdc::toDevice(p->st, x, y), b = kvdc::toDevice(p->st, x + w, y + h);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// Reports nothing back: an unknown DC or a null picture simply draws nothing. DrawIconEx and
// ImageList_Draw therefore test the DC themselves before they answer TRUE.
void drawImageOn(HDC hdc, int x, int y, int w, int h, const QImage& img)
{
    kvdc::DCRec* p = kvdc::dcOf(hdc);
    if (!p || img.isNull())
        return;
    const QRect dst = deviceRect(p, x, y, w, h);
    paintOn(p, [&](QPainter& g) {
        // Sizes are compared in device pixels, so a mapping that scales also turns smoothing on,
        // while a one-to-one copy keeps its exact pixels.
        g.setRenderHint(QPainter::SmoothPixmapTransform, dst.size() != img.size());
        g.drawImage(dst, img);
    });
}

// ---- image lists ----

struct ImageListRec
{
    // The cell size is fixed at creation and positive, because ImageList_Create refuses anything
    // else. cellsOf steps through a strip by cx and would not end with a width of 0.
    int cx = 0, cy = 0;
    UINT nFlags = 0;
    // Each entry is exactly cx by cy, and its position is the index callers use, so removing one
    // shifts the indices of those after it.
    std::vector<QImage> images;
};

// The table is made on first use and is not destroyed at exit, so a static object that releases
// its list in its destructor still finds it.
kvdc::HandleTable<ImageListRec>& imageLists()
{
    static auto* s = new kvdc::HandleTable<ImageListRec>;
    return *s;
}

// One cell: the picture scaled to fit with its proportions, centred.
QImage cellOf(const ImageListRec& l, const QImage& src)
{
    // A 64x32 picture in a 32x32 cell becomes 32x16 and is placed at (0, 8). Pictures smaller than
    // the cell are enlarged by the same rule: 16x16 fills the whole 32x32 cell.
    QImage cell(l.cx, l.cy, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this fill the margins beside the fitted picture
    // would show leftover memory.
    cell.fill(Qt::transparent);
    if (src.isNull())
        return cell;
    const QSize sz = src.size().scaled(l.cx, l.cy, Qt::KeepAspectRatio);
    QPainter g(&cell);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(QPoint((l.cx - sz.width()) / 2, (l.cy - sz.height()) / 2), sz), src);
    return cell;
}

// ---- icons of files ----

uint32_t le(const QByteArray& b, qsizetype off, int n)
{
    // Reads a little-endian number of up to four bytes: 0B 02 read with n = 2 gives 0x20B. A read
    // that would leave the buffer answers 0, and the parsers below lean on this when a header is
    // cut short.
    if (off < 0 || off + n > b.size())
        return 0;
    uint32_t v = 0;
    // Runs from the highest byte down. The cast to uint8_t keeps a byte of 0x80 or more from being
    // sign-extended over the bytes already gathered.
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(b[off + i]);
    return v;
}

// The resources of a program or library file, reached through its sections.
class PeResources
{
public:
    // Walks the headers step by step and stops at the first one that does not fit. Wherever it
    // stops early, m_nRoot stays -1 and ofType answers an empty list.
    explicit PeResources(const QByteArray& b) : m_b(b)
    {
        if (b.size() < 0x40 || b[0] != 'M' || b[1] != 'Z')
            return;
        const qsizetype pe = qsizetype(le(b, 0x3C, 4));
        if (pe <= 0 || pe + 24 > b.size() || std::memcmp(b.constData() + pe, "PE\0\0", 4) != 0)
            return;
        // Set before the resources are looked for, so a program without any still counts as a
        // program: ExtractIcon then reports zero icons instead of the 1 it gives for a foreign
        // file.
        m_bPe = true;
        const int nSections = int(le(b, pe + 6, 2));
        // The optional header follows the 4-byte signature and the 20-byte file header, and its
        // stated size locates the section table right behind it.
        const qsizetype opt = pe + 24, optSize = qsizetype(le(b, pe + 20, 2));
        const uint32_t magic = le(b, opt, 2);
        // The magic 0x20B marks the 64-bit layout, whose wider fields push the data directories
        // from offset 96 to 112.
        const qsizetype dirs = opt + (magic == 0x20B ? 112 : 96);
        // The resource directory is the third 8-byte entry, so three of them must fit inside the
        // optional header: at least 136 bytes in the 64-bit layout, 120 in the 32-bit one.
        if (dirs + 3 * 8 > opt + optSize)
            return;
        const uint32_t rvaRes = le(b, dirs + 2 * 8, 4);
        for (int i = 0; i < nSections; ++i) {
            const qsizetype s = opt + optSize + qsizetype(i) * 40;
            // Keeps the virtual address, the larger of the virtual and raw sizes, and the file
            // position. Section entries past the end of the file read as zeros, and a section of
            // size 0 matches no address in offsetOf.
            m_sections.push_back({le(b, s + 12, 4), std::max(le(b, s + 8, 4), le(b, s + 16, 4)), le(b, s + 20, 4)});
        }
        // Has to come after the loop, because offsetOf searches the sections gathered there.
        m_nRoot = offsetOf(rvaRes);
    }
    bool isPe() const { return m_bPe; }
    // The data of every resource of a type, in directory order, by id.
    std::vector<std::pair<uint32_t, QByteArray>> ofType(uint32_t nType) const
    {
        // The resource tree has three levels: type, then id, then language. This finds the
        // directory of the type, visits each id in it and takes the first language listed. Entries
        // that are malformed or point outside the file are skipped, and the rest are still
        // returned.
        std::vector<std::pair<uint32_t, QByteArray>> out;
        if (m_nRoot < 0)
            return out;
        const qsizetype typeDir = subdirectory(m_nRoot, nType);
        if (typeDir < 0)
            return out;
        const int n = entryCount(typeDir);
        // The count comes from the file and two 16-bit fields can add up to 131070, so the walk is
        // capped at 4096 entries.
        for (int i = 0; i < n && i < 4096; ++i) {
            const qsizetype e = typeDir + 16 + qsizetype(i) * 8;
            uint32_t off = le(m_b, e + 4, 4);
            // The high bit marks an offset that leads to another directory; the remaining 31 bits
            // count from the resource root, not from the current directory.
            if (!(off & 0x80000000u))
                continue;
            const qsizetype langDir = m_nRoot + qsizetype(off & 0x7FFFFFFFu);
            if (entryCount(langDir) < 1)
                continue;
            // Skips the 16-byte directory header and the 4-byte language id of the first entry to
            // reach its offset. Here the high bit must be clear, as the entry has to lead to data.
            const uint32_t leaf = le(m_b, langDir + 16 + 4, 4);
            if (leaf & 0x80000000u)
                continue;
            // Two kinds of address meet here. The leaf is an offset from the resource root, but
            // the data address stored in it is a virtual one and has to go through offsetOf.
            const qsizetype d = m_nRoot + qsizetype(leaf);
            const qsizetype data = offsetOf(le(m_b, d, 4));
            const qsizetype size = qsizetype(le(m_b, d + 4, 4));
            // The whole block must lie in the file, since mid would quietly return a shortened
            // piece.
            if (data < 0 || size <= 0 || data + size > m_b.size())
                continue;
            // For a resource known by name this field has its high bit set, so it cannot equal the
            // 16-bit image id that iconOfGroup looks for.
            out.emplace_back(le(m_b, e, 4), m_b.mid(data, size));
        }
        return out;
    }

private:
    struct Section { uint32_t va, vsize, raw; };
    // Turns a virtual address into a file position: with a section at 0x3000 stored at 0x1200,
    // address 0x3010 gives 0x1210. An address in no section gives -1. The position is not compared
    // with the file's size here; le, entryCount and ofType do that when they read.
    qsizetype offsetOf(uint32_t rva) const
    {
        for (const Section& s : m_sections)
            if (rva >= s.va && rva < s.va + s.vsize)
                return qsizetype(s.raw) + qsizetype(rva - s.va);
        return -1;
    }
    int entryCount(qsizetype dir) const
    {
        if (dir < 0 || dir + 16 > m_b.size())
            return 0;
        // Named and numbered entries are counted separately but stored in one run, so the sum
        // covers both. A directory whose header does not fit in the file counts as empty.
        return int(le(m_b, dir + 12, 2) + le(m_b, dir + 14, 2));
    }
    qsizetype subdirectory(qsizetype dir, uint32_t nId) const
    {
        const int n = entryCount(dir);
        for (int i = 0; i < n && i < 4096; ++i) {
            const qsizetype e = dir + 16 + qsizetype(i) * 8;
            const uint32_t off = le(m_b, e + 4, 4);
            if (le(m_b, e, 4) == nId && (off & 0x80000000u))
                return m_nRoot + qsizetype(off & 0x7FFFFFFFu);
        }
        return -1;
    }
    // A reference, not a copy: the bytes handed to the constructor must outlive this object.
    const QByteArray& m_b;
    bool m_bPe = false;
    std::vector<Section> m_sections;
    // File position of the resource root, the base of the offsets inside the tree; -1 when there
    // is none.
    qsizetype m_nRoot = -1;
};

// An icon file in memory of one image of a group (the entry closest to the
// system icon size, with the most colours), so the image reader decodes it.
QImage iconOfGroup(const QByteArray& group, const std::vector<std::pair<uint32_t, QByteArray>>& icons)
{
    // A group has a 6-byte header with the count at offset 4, then 14-byte entries: width at 0,
    // colour depth at 6, image id at 12.
    const int n = int(le(group, 4, 2));
    int nBest = -1, nBestScore = -1;
    for (int i = 0; i < n; ++i) {
        const qsizetype e = 6 + qsizetype(i) * 14;
        int w = int(le(group, e, 1));
        // The width is stored in one byte, where 0 stands for 256.
        w = w ? w : 256;
        // Size outweighs depth: each pixel away from 32 costs 1000 points, while the depth adds
        // just its bit count. A 32-pixel image scores 100032 at 32 bits and 100008 at 8 bits; a
        // 48-pixel one at 32 bits scores 84032. The strict comparison below keeps the first of
        // equal entries.
        const int score = (1000 - std::abs(w - 32) * 10) * 100 + int(le(group, e + 6, 2));
        if (score > nBestScore) {
            nBestScore = score;
            nBest = i;
        }
    }
    if (nBest < 0)
        return QImage();
    const qsizetype e = 6 + qsizetype(nBest) * 14;
    const uint32_t nId = le(group, e + 12, 2);
    for (const auto& [id, data] : icons) {
        if (id != nId)
            continue;
        QByteArray ico;
        auto put = [&ico](uint32_t v, int nBytes) {
            for (int k = 0; k < nBytes; ++k)
                ico.append(char((v >> (8 * k)) & 0xFF));
        };
        // These three 16-bit values form the icon file header: reserved 0, type 1 for icons, and a
        // count of one image.
        put(0, 2);
        put(1, 2);
        put(1, 2);
        // The first 8 bytes of an entry (sizes, colours, planes, depth) are laid out alike in a
        // group and in an icon file. They differ at the end, where the group has a 2-byte id and
        // the file a 4-byte offset, so size and offset are written afresh.
        ico.append(group.mid(e, 8));
        put(uint32_t(data.size()), 4);
        // The image data starts right after the 6-byte header and the single 16-byte entry.
        put(22, 4);
        ico.append(data);
        QBuffer buf(&ico);
        QImageReader reader(&buf, "ico");
        return reader.read();
    }
    return QImage();
}

} // namespace kvdcimage

// Blends one DC's surface into another. It fails before drawing when a DC is unknown, the source
// has no surface, an extent is negative or the operation is not source-over.
BOOL AlphaBlend(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, BLENDFUNCTION ftn)
{
    kvdc::DCRec* pDst = kvdc::dcOf(hdcDest);
    kvdc::DCRec* pSrc = kvdc::dcOf(hdcSrc);
    QImage* pSrcImg = pSrc ? kvdc::surfaceOf(pSrc) : nullptr;
    if (!pDst || !pSrcImg || wDest < 0 || hDest < 0 || wSrc < 0 || hSrc < 0 || ftn.BlendOp != AC_SRC_OVER)
        return FALSE;
    const QRect src = kvdcimage::deviceRect(pSrc, xSrc, ySrc, wSrc, hSrc);
    // The source must lie wholly on its surface; copy would otherwise pad the outside with blank
    // pixels that then get blended in.
    if (!pSrcImg->rect().contains(src))
        return FALSE;
    // Working on a copy also lets source and destination be the same surface, as the painting
    // cannot disturb the pixels still to be read.
    QImage part = pSrcImg->copy(src);
    // Without AC_SRC_ALPHA the source's own alpha must not count, and the conversion makes its
    // pixels opaque. The constant alpha applies in both cases.
    if (!(ftn.AlphaFormat & AC_SRC_ALPHA))
        part = part.convertToFormat(QImage::Format_RGB32);
    const QRect dst = kvdcimage::deviceRect(pDst, xDest, yDest, wDest, hDest);
    kvdcimage::paintOn(pDst, [&](QPainter& g) {
        // The constant alpha multiplies with the alpha of each pixel: 255 leaves the picture as it
        // is, and 128 gives about half strength.
        g.setOpacity(ftn.SourceConstantAlpha / 255.0);
        g.setRenderHint(QPainter::SmoothPixmapTransform, dst.size() != part.size());
        g.drawImage(dst, part);
    });
    return TRUE;
}

namespace kvdcimage {

// One side pair of an edge: top/left in the first colour, bottom/right in the second.
void edgeSides(CDC* pDC, const CRect& rc, UINT grfFlags, COLORREF crTopLeft, COLORREF crBottomRight)
{
    if (grfFlags & BF_TOP)
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, crTopLeft);
    if (grfFlags & BF_LEFT)
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), crTopLeft);
    // The far edges are exclusive, so the line is drawn at bottom - 1. Bottom and right come after
    // top and left and so own the two corners they share with them.
    if (grfFlags & BF_BOTTOM)
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, crBottomRight);
    if (grfFlags & BF_RIGHT)
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), crBottomRight);
}

BOOL drawCheckFace(CDC* pDC, CRect rc, UINT uState)
{
    // The square sits centred in the rectangle, as the system draws it.
    const int n = std::min(rc.Width(), rc.Height());
    // A 20x13 rectangle gives a 13x13 box moved 3 pixels to the right.
    CRect box(rc.left + (rc.Width() - n) / 2, rc.top + (rc.Height() - n) / 2, 0, 0);
    box.right = box.left + n;
    box.bottom = box.top + n;
    DrawEdge(pDC->m_hDC, &box, EDGE_SUNKEN, BF_RECT);
    // EDGE_SUNKEN draws an outer and an inner ring, one pixel each, so the face begins 2 pixels
    // in.
    box.DeflateRect(2, 2);
    pDC->FillSolidRect(&box, GetSysColor((uState & DFCS_INACTIVE) ? COLOR_BTNFACE : COLOR_WINDOW));
    // A box with fewer than 5 pixels inside has no room for a tick; it is left empty and still
    // counts as drawn.
    if (!(uState & DFCS_CHECKED) || box.Width() < 5)
        return TRUE;
    const COLORREF cr = GetSysColor((uState & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    // A tick of three pixel rows: down from the left third, up to the right.
    const int x0 = box.left + 1, yMid = box.top + box.Height() / 2;
    const int nDown = std::max(1, box.Width() / 3);
    for (int k = 0; k < box.Width() - 2; ++k) {
        // For a 13-pixel box the inside is 9 wide and nDown is 3, so over seven columns the offset
        // from yMid - 1 runs 0, 1, 2, 3, 2, 1, 0. Each column is 3 pixels high, which gives the
        // stroke its thickness.
        const int y = k <= nDown ? yMid - 1 + k : yMid - 1 + nDown - (k - nDown);
        pDC->FillSolidRect(x0 + k, y, 1, 3, cr);
    }
    return TRUE;
}

BOOL drawComboButton(CDC* pDC, CRect rc, UINT uState)
{
    // The face is an ordinary push button, so just the pushed and flat bits are passed on. The
    // type is now DFC_BUTTON, which keeps DrawFrameControl from coming back here.
    DrawFrameControl(pDC->m_hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (uState & (DFCS_PUSHED | DFCS_FLAT)));
    const COLORREF cr = GetSysColor((uState & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    // A downward triangle of rows shrinking by one pixel on each side.
    const int nHalf = std::max(1, std::min(rc.Width(), rc.Height()) / 4);
    // In a 16x16 button nHalf is 4: the rows start 6 pixels down and are 7, 5, 3 and 1 pixels
    // wide.
    const int xc = rc.left + rc.Width() / 2, y0 = rc.top + (rc.Height() - nHalf) / 2;
    for (int k = 0; k < nHalf; ++k)
        pDC->FillSolidRect(xc - nHalf + k, y0 + k, 2 * (nHalf - k) - 1, 1, cr);
    return TRUE;
}

BOOL drawSizeGrip(CDC* pDC, CRect rc)
{
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    CPen penShadow(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    CPen penLight(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT));
    CPen* pOld = pDC->SelectObject(&penShadow);
    const int nSize = std::min(rc.Width(), rc.Height());
    // Each round covers four diagonals counted from the corner: two in shadow, one in highlight
    // and one left bare. The first round draws shadow at 2 and 3 and highlight at 4, and leaves 5
    // as the gap.
    for (int nOffset = 2; nOffset < nSize; nOffset += 4) {
        for (int nLine = 0; nLine < 2; ++nLine) {
            const int d = nOffset + nLine;
            pDC->MoveTo(rc.right - d, rc.bottom - 1);
            pDC->LineTo(rc.right, rc.bottom - 1 - d);
        }
        pDC->SelectObject(&penLight);
        pDC->MoveTo(rc.right - nOffset - 2, rc.bottom - 1);
        pDC->LineTo(rc.right, rc.bottom - 3 - nOffset);
        pDC->SelectObject(&penShadow);
    }
    // The earlier pen goes back before the two local pens are destroyed, since a pen must not be
    // deleted while a DC has it selected.
    pDC->SelectObject(pOld);
    return TRUE;
}

} // namespace kvdcimage

// Draws up to two one-pixel rings, the outer one first. The caller's rectangle is left unchanged,
// and when both a raised and a sunken bit are set for a ring, sunken wins.
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (!pDC || !qrc)
        return FALSE;
    CRect rc(*qrc);
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (edge & BDR_SUNKENOUTER)
            kvdcimage::edgeSides(pDC, rc, grfFlags, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        else
            kvdcimage::edgeSides(pDC, rc, grfFlags, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        // The rectangle shrinks only when an outer ring was drawn, so an edge with just an inner
        // part sits on the border itself.
        rc.DeflateRect(1, 1);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        if (edge & BDR_SUNKENINNER)
            kvdcimage::edgeSides(pDC, rc, grfFlags, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        else
            kvdcimage::edgeSides(pDC, rc, grfFlags, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    return TRUE;
}

// The low five bits of the state choose the kind of control and the higher bits its condition.
// Combinations not handled here answer FALSE with nothing drawn.
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (!pDC || !lprc)
        return FALSE;
    if (uType == DFC_BUTTON && (uState & 0x1F) == DFCS_BUTTONCHECK)
        return kvdcimage::drawCheckFace(pDC, CRect(*lprc), uState);
    if (uType == DFC_SCROLL && (uState & 0x1F) == DFCS_SCROLLCOMBOBOX)
        return kvdcimage::drawComboButton(pDC, CRect(*lprc), uState);
    if (uType == DFC_SCROLL && (uState & 0x1F) == DFCS_SCROLLSIZEGRIP)
        return kvdcimage::drawSizeGrip(pDC, CRect(*lprc));
    if (uType != DFC_BUTTON || (uState & 0x1F) != DFCS_BUTTONPUSH)
        return FALSE;
    CRect rc(*lprc);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    // Tested before the pushed state, so a flat button looks the same whether pressed or not.
    if (uState & DFCS_FLAT) {
        pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        return TRUE;
    }
    // A checked push button is drawn held down, with dark lines at top and left and light ones at
    // bottom and right.
    if (uState & (DFCS_PUSHED | DFCS_CHECKED)) {
        pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        rc.DeflateRect(1, 1);
        pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DLIGHT));
    } else {
        pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        rc.DeflateRect(1, 1);
        pDC->Draw3dRect(&rc, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH, UINT)
{
    QImage* pImg = kvui::imageOfHandle(hIcon);
    if (!pImg || !kvdc::dcOf(hdc))
        return FALSE;
    // An extent of 0 means the picture's own width or height, each decided separately.
    kvdcimage::drawImageOn(hdc, x, y, cx ? cx : pImg->width(), cy ? cy : pImg->height(), *pImg);
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    return DrawIconEx(hDC, x, y, hIcon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0, nullptr,
                      DI_NORMAL);
}

// The result has several meanings. Null is a failure or an index out of range, 1 is a file that is
// neither icon nor program, an index of UINT(-1) returns the number of icons cast to a handle, and
// other indices return a real icon. A count must therefore not be used or released as an icon.
HICON ExtractIcon(HINSTANCE, LPCSTR lpszExeFileName, UINT nIconIndex)
{
    if (!lpszExeFileName || !*lpszExeFileName)
        return nullptr;
    QFile f(QString::fromLocal8Bit(KvToHostPath(lpszExeFileName).c_str()));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = f.readAll();
    constexpr UINT kCount = UINT(-1);
    // An icon file holds one icon, whatever sizes it carries.
    if (bytes.size() >= 6 && kvdcimage::le(bytes, 0, 2) == 0 && kvdcimage::le(bytes, 2, 2) == 1 &&
        kvdcimage::le(bytes, 4, 2) > 0) {
        if (nIconIndex == kCount)
            return reinterpret_cast<HICON>(1);
        if (nIconIndex != 0)
            return nullptr;
        // QBuffer wants a pointer to non-const data, but the reader opens it for reading, so the
        // bytes are not changed.
        QBuffer buf(const_cast<QByteArray*>(&bytes));
        QImageReader reader(&buf, "ico");
        const QImage img = reader.read();
        return img.isNull() ? nullptr
                            : HICON(kvui::makeImageHandle(img.convertToFormat(QImage::Format_ARGB32), kvui::ImageKind::Icon));
    }
    kvdcimage::PeResources pe(bytes);
    if (!pe.isPe())
        return reinterpret_cast<HICON>(1);
    constexpr uint32_t kRtIcon = 3, kRtGroupIcon = 14;
    const auto groups = pe.ofType(kRtGroupIcon);
    // Must come before the range test, because the counting index is the largest UINT and would be
    // refused there as too high.
    if (nIconIndex == kCount)
        return reinterpret_cast<HICON>(uintptr_t(groups.size()));
    if (nIconIndex >= groups.size())
        return nullptr;
    // The index counts groups, not single images. The group supplies the choice of sizes and the
    // icon resources supply the pixels, matched by id.
    const QImage img = kvdcimage::iconOfGroup(groups[nIconIndex].second, pe.ofType(kRtIcon));
    return img.isNull() ? nullptr
                        : HICON(kvui::makeImageHandle(img.convertToFormat(QImage::Format_ARGB32), kvui::ImageKind::Icon));
}

HICON ExtractAssociatedIcon(HINSTANCE, LPSTR pszIconPath, WORD* piIcon)
{
    // Cleared first, so the caller gets a defined index even when no icon is found.
    if (piIcon)
        *piIcon = 0;
    if (!pszIconPath || !*pszIconPath)
        return nullptr;
    const QFileInfo info(QString::fromLocal8Bit(KvToHostPath(pszIconPath).c_str()));
    if (!info.exists())
        return nullptr;
    // Stands before the icon provider and the pixmap below, because QPixmap needs Qt's GUI
    // application to exist.
    kvui::ensureToolkit();
    QFileIconProvider provider;
    QIcon icon = provider.icon(info);
    // When the provider knows nothing for this particular file, the general folder or file picture
    // takes its place.
    if (icon.isNull())
        icon = provider.icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    const int nSize = GetSystemMetrics(SM_CXICON);
    const QImage img = icon.pixmap(nSize, nSize).toImage();
    return img.isNull() ? nullptr
                        : HICON(kvui::makeImageHandle(img.convertToFormat(QImage::Format_ARGB32), kvui::ImageKind::Icon));
}

namespace kvdcimage {

// Text with its "&" markers taken out; the index of the letter to underline.
QString prefixText(const char* psz, int n, bool bPrefix, int* pnUnderline)
{
    // "Save &As" becomes "Save As" with index 5, and "A&&B" becomes "A&B" with no underline. A "&"
    // at the very end has no letter to mark and stays in the text; with several markers the last
    // one wins.
    std::string s;
    *pnUnderline = -1;
    for (int i = 0; i < n; ++i) {
        if (bPrefix && psz[i] == '&' && i + 1 < n) {
            ++i;
            if (psz[i] != '&')
                *pnUnderline = int(s.size());
        }
        s.push_back(psz[i]);
    }
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

void drawStateText(CDC* pDC, int x, int y, const std::string& strText, int nUnderline, COLORREF clr)
{
    pDC->SetTextColor(clr);
    pDC->TextOut(x, y, strText.c_str(), int(strText.size()));
    if (nUnderline < 0 || nUnderline >= int(strText.size()))
        return;
    // The underline is drawn by hand: it spans from the width of the text before the letter to the
    // width including it, one pixel below the first row under the baseline.
    TEXTMETRIC tm {};
    pDC->GetTextMetrics(&tm);
    const int x0 = x + pDC->GetTextExtent(strText.c_str(), nUnderline).cx;
    const int x1 = x + pDC->GetTextExtent(strText.c_str(), nUnderline + 1).cx;
    pDC->FillSolidRect(x0, y + tm.tmAscent + 1, x1 - x0, 1, clr);
}

} // namespace kvdcimage

BOOL DrawState(HDC hdc, HBRUSH, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy,
               UINT uFlags)
{
    CDC* pDC = CDC::FromHandle(hdc);
    if (!pDC)
        return FALSE;
    const UINT nKind = uFlags & 0x000F;
    const bool bDisabled = uFlags & DSS_DISABLED;
    if (nKind == DST_TEXT || nKind == DST_PREFIXTEXT) {
        const char* psz = reinterpret_cast<const char*>(lData);
        if (!psz)
            return FALSE;
        // A length of 0 means the text ends at its null byte; otherwise exactly wData bytes are
        // taken.
        const int n = wData ? int(wData) : int(std::strlen(psz));
        int nUnderline = -1;
        // The code page's bytes stay bytes: Latin-1 only carries them through.
        const QString q = kvdcimage::prefixText(psz, n, nKind == DST_PREFIXTEXT, &nUnderline);
        std::string s(size_t(q.size()), ' ');
        for (qsizetype i = 0; i < q.size(); ++i)
            s[size_t(i)] = char(q[i].unicode());
        // Hides the line alone; prefixText has already removed the markers.
        if (uFlags & DSS_HIDEPREFIX)
            nUnderline = -1;
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->GetTextColor();
        if (bDisabled) {
            // The light copy, one pixel down and to the right, has to be drawn first. The shadow
            // text then lies over it and the result looks engraved; in the other order the
            // highlight would cover the letters.
            kvdcimage::drawStateText(pDC, x + 1, y + 1, s, nUnderline, GetSysColor(COLOR_BTNHIGHLIGHT));
            kvdcimage::drawStateText(pDC, x, y, s, nUnderline, GetSysColor(COLOR_BTNSHADOW));
        } else {
            kvdcimage::drawStateText(pDC, x, y, s, nUnderline, clrOld);
        }
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
        return TRUE;
    }
    if (nKind == DST_BITMAP || nKind == DST_ICON) {
        QImage* pImg = kvui::imageOfHandle(reinterpret_cast<HANDLE>(lData));
        if (!pImg)
            return FALSE;
        // Recolouring works on this copy, since scanLine detaches shared pixels, so the picture
        // behind the handle keeps its colours.
        QImage img = pImg->convertToFormat(QImage::Format_ARGB32);
        if (bDisabled) {
            // The picture's shape in the shadow colour.
            const QRgb shadow = qRgb(GetRValue(GetSysColor(COLOR_BTNSHADOW)), GetGValue(GetSysColor(COLOR_BTNSHADOW)),
                                     GetBValue(GetSysColor(COLOR_BTNSHADOW)));
            for (int yy = 0; yy < img.height(); ++yy) {
                // Each pixel takes the shadow's colour but keeps its own alpha, so transparent
                // areas stay transparent and soft edges stay soft.
                auto* row = reinterpret_cast<QRgb*>(img.scanLine(yy));
                for (int xx = 0; xx < img.width(); ++xx)
                    row[xx] = (shadow & 0xFFFFFFu) | (row[xx] & 0xFF000000u);
            }
        }
        kvdcimage::drawImageOn(hdc, x, y, cx ? cx : img.width(), cy ? cy : img.height(), img);
        return TRUE;
    }
    if (nKind == DST_COMPLEX && qfnCallBack)
        return qfnCallBack(hdc, lData, wData, cx, cy);
    return FALSE;
}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto* p = new kvdcimage::ImageListRec;
    p->cx = cx;
    p->cy = cy;
    p->nFlags = flags;
    return kvdcimage::imageLists().add<HIMAGELIST>(p);
}

BOOL ImageList_Destroy(HIMAGELIST himl) { return kvdcimage::imageLists().free(himl); }

int ImageList_GetImageCount(HIMAGELIST himl)
{
    kvdcimage::ImageListRec* p = kvdcimage::imageLists().find(himl);
    return p ? int(p->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    kvdcimage::ImageListRec* p = kvdcimage::imageLists().find(himl);
    if (!p)
        return FALSE;
    if (cx)
        *cx = p->cx;
    if (cy)
        *cy = p->cy;
    return TRUE;
}

namespace kvdcimage {

// The cells a bitmap gives: one wider than a cell and no taller is a strip
// of width / cx pictures side by side, each taken as it is (toolbars hand
// their whole row of buttons over at once); any other picture, an icon of
// any size too, is one picture fitted into the cell (thumbnails larger than
// the cell both ways are shown whole, not cut into pieces).
std::vector<QImage> cellsOf(const ImageListRec& l, const QImage* pSrc, const std::function<bool(QRgb, int, int)>& fnTransparent,
                            bool bStrip = true)
{
    // A missing or null picture gives no cells, which the callers turn into a failure.
    // Transparency is settled before the picture is cut or scaled, so the coordinates passed to
    // fnTransparent are those of the source bitmap.
    if (!pSrc || pSrc->isNull())
        return {};
    QImage src = pSrc->convertToFormat(QImage::Format_ARGB32);
    if (fnTransparent) {
        for (int y = 0; y < src.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(src.scanLine(y));
            for (int x = 0; x < src.width(); ++x)
                if (fnTransparent(row[x], x, y))
                    row[x] = 0;
        }
    }
    // With 16x16 cells a 64x16 bitmap gives four cells and a 70x16 one also four, the last 6
    // columns being dropped. A 64x64 picture is too tall for a strip and becomes one fitted cell.
    if (!bStrip || src.width() <= l.cx || src.height() > l.cy)
        return {cellOf(l, src)};
    std::vector<QImage> cells;
    for (int x = 0; x + l.cx <= src.width(); x += l.cx) {
        QImage cell(l.cx, l.cy, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        QPainter g(&cell);
        // Copies the pixels together with their alpha instead of blending them. A strip lower than
        // the cell leaves the rows beneath it transparent.
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.drawImage(QPoint(0, 0), src, QRect(x, 0, l.cx, src.height()));
        // Painting ends before the cell is stored, so the vector can share the finished pixels; Qt
        // makes a full copy of an image that is still being painted on.
        g.end();
        cells.push_back(cell);
    }
    return cells;
}

int addImage(HIMAGELIST himl, const QImage* pSrc, const std::function<bool(QRgb, int, int)>& fnTransparent,
             bool bStrip = true)
{
    // Returns the index of the first new cell, or -1 with the list unchanged. Four pictures added
    // to a list of three return 3 and take indices 3 to 6.
    ImageListRec* p = imageLists().find(himl);
    if (!p)
        return -1;
    std::vector<QImage> cells = cellsOf(*p, pSrc, fnTransparent, bStrip);
    if (cells.empty())
        return -1;
    const int nFirst = int(p->images.size());
    p->images.insert(p->images.end(), cells.begin(), cells.end());
    return nFirst;
}

// A monochrome mask: its white pixels are the transparent ones.
std::function<bool(QRgb, int, int)> transparentByMask(HBITMAP hbmMask)
{
    // Without a mask image the result is an empty function, and cellsOf then skips its
    // transparency pass.
    QImage* pMask = kvui::imageOfHandle(hbmMask);
    if (!pMask)
        return nullptr;
    // The function holds a bare pointer, so it may be used only while the mask bitmap exists.
    // Pixels beyond a smaller mask stay visible.
    return [pMask](QRgb, int x, int y) { return pMask->valid(x, y) && qGray(pMask->pixel(x, y)) >= 128; };
}

} // namespace kvdcimage

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    // COLORREF keeps red in its lowest byte and QRgb keeps it above green and blue, so the
    // channels are repacked: 0x000000FF, pure red, becomes 0xFFFF0000. Alpha is left out of the
    // comparison.
    const QRgb mask = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask));
    return kvdcimage::addImage(himl, kvui::imageOfHandle(hbmImage),
                               [mask](QRgb c, int, int) { return (c & 0xFFFFFFu) == (mask & 0xFFFFFFu); });
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask)
{
    return kvdcimage::addImage(himl, kvui::imageOfHandle(hbmImage), kvdcimage::transparentByMask(hbmMask));
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask)
{
    kvdcimage::ImageListRec* p = kvdcimage::imageLists().find(himl);
    if (!p || i < 0 || i >= int(p->images.size()))
        return FALSE;
    std::vector<QImage> cells =
        kvdcimage::cellsOf(*p, kvui::imageOfHandle(hbmImage), kvdcimage::transparentByMask(hbmMask));
    if (cells.empty())
        return FALSE;
    // If the bitmap is a strip, just its first cell is used, so the list keeps its length and the
    // other indices hold.
    p->images[size_t(i)] = cells.front();
    return TRUE;
}

int ImageList_AddIcon(HIMAGELIST himl, HICON hicon)
{
    // Strip cutting is off: a 32x16 icon in a list of 16x16 cells is fitted into one cell, not
    // split in two. No mask is needed, as the icon's own alpha carries its shape.
    return kvdcimage::addImage(himl, kvui::imageOfHandle(hicon), nullptr, false);
}

BOOL ImageList_Remove(HIMAGELIST himl, int i)
{
    kvdcimage::ImageListRec* p = kvdcimage::imageLists().find(himl);
    // The size is cast to int so that -1, which clears the whole list, compares as a negative
    // number and not as a huge unsigned one.
    if (!p || i >= int(p->images.size()))
        return FALSE;
    if (i < 0)
        p->images.clear();
    else
        p->images.erase(p->images.begin() + i);
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT)
{
    kvdcimage::ImageListRec* p = kvdcimage::imageLists().find(himl);
    if (!p || i < 0 || i >= int(p->images.size()))
        return nullptr;
    return HICON(kvui::makeImageHandle(p->images[size_t(i)], kvui::ImageKind::Icon));
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    kvdcimage::ImageListRec* p = kvdcimage::imageLists().find(himl);
    if (!p || i < 0 || i >= int(p->images.size()) || !kvdc::dcOf(hdcDst))
        return FALSE;
    if (!(fStyle & ILD_BLEND50)) {
        kvdcimage::drawImageOn(hdcDst, x, y, p->cx, p->cy, p->images[size_t(i)]);
        return TRUE;
    }
    // Half of each visible pixel is the highlight colour, as the system
    // marks a drop target.
    QImage img = p->images[size_t(i)].convertToFormat(QImage::Format_ARGB32);
    // Each channel is averaged with the highlight: 200 against 100 gives 150. The work is done on
    // a copy with alpha kept, so the stored cell is unchanged and the outline stays the same.
    const COLORREF cr = GetSysColor(COLOR_HIGHLIGHT);
    for (int yy = 0; yy < img.height(); ++yy) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(yy));
        for (int xx = 0; xx < img.width(); ++xx)
            if (qAlpha(row[xx]))
                row[xx] = qRgba((qRed(row[xx]) + GetRValue(cr)) / 2, (qGreen(row[xx]) + GetGValue(cr)) / 2,
                                (qBlue(row[xx]) + GetBValue(cr)) / 2, qAlpha(row[xx]));
    }
    kvdcimage::drawImageOn(hdcDst, x, y, p->cx, p->cy, img);
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(nBitmapID))
        return FALSE;
    BITMAP bm{};
    if (!bmp.GetBitmap(&bm) || cx <= 0)
        return FALSE;
    // The bitmap's height becomes the cell height, so a bitmap wider than cx is read as a strip:
    // 160x16 with cx = 16 gives ten images. The failures above this call leave the previous list
    // in place, while from here on it is gone.
    if (!Create(cx, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 0, nGrow))
        return FALSE;
    // If no picture can be added, the new list is released again, so a failed call does not leave
    // an empty list behind.
    if (Add(&bmp, crMask) < 0) {
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // The old list goes first, so its handle is not lost when the new one is stored. If creation
    // then fails, the object holds no list.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    // Clearing the handle makes a second call answer FALSE and lets Create call this whether or
    // not there is a list.
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return pbmImage ? ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->m_hObject, crMask) : -1;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // The mask is optional and goes on as a null handle when absent; a missing image is refused
    // with -1, the same value as a failed add.
    return pbmImage ? ImageList_Add(m_hImageList, (HBITMAP)pbmImage->m_hObject,
                                    pbmMask ? (HBITMAP)pbmMask->m_hObject : nullptr)
                    : -1;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return pbmImage ? ImageList_Replace(m_hImageList, nImage, (HBITMAP)pbmImage->m_hObject,
                                        pbmMask ? (HBITMAP)pbmMask->m_hObject : nullptr)
                    : FALSE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC ? ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle) : FALSE;
}
