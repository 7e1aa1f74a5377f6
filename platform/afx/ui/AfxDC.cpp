// Device contexts over QPainter. Coordinates are mapped to device pixels
// here (mapping modes as the program sets them), so a figure lands on the
// same pixels GDI would give it; raster operations other than a plain copy
// render the figure into a layer and combine it with the pixels under it bit
// for bit, which keeps XOR rubber bands reversible.
#include "platform/afx/ui/AfxDC.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxDC_p.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace kvdc {

namespace {

HandleTable<GdiObj>& gdiObjects()
{
    static auto& t = *new HandleTable<GdiObj>;
    return t;
}

HandleTable<DCRec>& dcRecs()
{
    static auto& t = *new HandleTable<DCRec>;
    return t;
}

GdiObj* newObj(ObjKind k)
{
    auto* p = new GdiObj;
    p->kind = k;
    return gdiObjects().add<GdiObj*>(p);
}

GdiObj* stockObj(int i)
{
    static std::map<int, GdiObj*> s;
    auto it = s.find(i);
    if (it != s.end())
        return it->second;
    GdiObj* p = nullptr;
    auto brush = [&](UINT style, COLORREF c) { p = newObj(ObjKind::Brush); p->nBrushStyle = style; p->color = c; };
    auto pen = [&](DWORD style, COLORREF c) { p = newObj(ObjKind::Pen); p->dwPenStyle = style; p->color = c; };
    switch (i) {
    case WHITE_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: brush(BS_NULL, 0); break;
    case DC_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); break;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: case DC_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: pen(PS_NULL, 0); break;
    case SYSTEM_FONT: case DEFAULT_GUI_FONT: case ANSI_VAR_FONT:
        p = newObj(ObjKind::Font);
        p->lf.lfHeight = i == SYSTEM_FONT ? 16 : -11;
        p->lf.lfWeight = i == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
        std::strcpy(p->lf.lfFaceName, i == SYSTEM_FONT ? "System" : "MS Shell Dlg");
        break;
    default: return nullptr;
    }
    p->bStock = true;
    p->nStockIndex = i;
    s[i] = p;
    return p;
}

QColor qcolor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QRgb rgbOf(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF colorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

void putLetters(QString& s, LPCSTR psz, int n)
{
    QChar* pOut = s.data();
    for (int i = 0; i < n; ++i)
        pOut[i] = QChar(KvCp1252ToUnicode((unsigned char)psz[i]));
}

// A drawing's or measuring call's text in the toolkit's letters. A plan's
// calls come one after another: one string per thread serves them all and
// keeps its storage (a text a cache keeps shares it only until the next).
const QString& lettersOf(LPCSTR psz, int n)
{
    thread_local QString* t_pText = new QString;
    QString& s = *t_pText;
    s.resize(n);
    putLetters(s, psz, n);
    return s;
}

QString toQString(LPCSTR psz, int n)
{
    QString s(n, Qt::Uninitialized);
    putLetters(s, psz, n);
    return s;
}

// A line raster operation on the colour bits: code - 1 is the truth table
// indexed by (pen << 1 | destination).
uint32_t applyRop2(int nRop, uint32_t p, uint32_t d)
{
    unsigned t = unsigned(nRop - 1) & 15;
    uint32_t r = 0;
    if (t & 8) r |= p & d;
    if (t & 4) r |= p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 1) r |= ~p & ~d;
    return r & 0xFFFFFFu;
}

// A block raster operation: the high byte of the code's low word is the
// truth table indexed by (pattern << 2 | source << 1 | destination).
uint32_t applyRop3(DWORD dwRop, uint32_t p, uint32_t s, uint32_t d)
{
    unsigned t = (dwRop >> 16) & 0xFF;
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(t & (1u << i)))
            continue;
        uint32_t m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        r |= m;
    }
    return r & 0xFFFFFFu;
}

bool ropUsesSource(DWORD dwRop)
{
    unsigned t = (dwRop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}

// COLORREF bit order (red low) vs QRgb (blue low): raster operations are
// bitwise per channel, so either order gives the same result as long as
// both operands use it.
uint32_t packed(QRgb c) { return c & 0xFFFFFFu; }

double scaleX(const DCState& s)
{
    return double(s.szViewExt.cx) / double(s.szWinExt.cx ? s.szWinExt.cx : 1) * s.dPostSx;
}
double scaleY(const DCState& s)
{
    return double(s.szViewExt.cy) / double(s.szWinExt.cy ? s.szWinExt.cy : 1) * s.dPostSy;
}

// std::lround's answer (halves away from zero) without a call for each
// coordinate: the fraction a truncation leaves is exact for every value below
// 2^62, and the rest are left to the library. The step to the next whole
// number is added as the compares' values, not taken as a branch: a plan's
// fractions fall either side of a half at random, and a branch on them is
// mispredicted every other point, which cost more than the call saved.
long roundHalfAway(double v)
{
    if (!(std::fabs(v) < 0x1p62))
        return std::lround(v);
    const long n = long(v);
    const double f = v - double(n);
    return n + long(f >= 0.5) - long(f <= -0.5);
}

// The DC's mapping of logical points onto its device, its scales and
// offsets worked out once for a figure of many points; each point is summed
// as a point alone would be, in the same order.
struct DevMap
{
    const DCState& s;
    const double sx = scaleX(s), sy = scaleY(s);
    const double ox = s.ptViewOrg.x * s.dPostSx, oy = s.ptViewOrg.y * s.dPostSy;

    QPoint operator()(int x, int y) const
    {
        double dx = (x - s.ptWinOrg.x) * sx + ox + s.dPostDx;
        double dy = (y - s.ptWinOrg.y) * sy + oy + s.dPostDy;
        return QPoint(int(roundHalfAway(dx)), int(roundHalfAway(dy)));
    }
};

QPoint toDev(const DCState& s, int x, int y) { return DevMap {s}(x, y); }

QPoint toLog(const DCState& s, int x, int y)
{
    double lx = (x - s.dPostDx - s.ptViewOrg.x * s.dPostSx) / scaleX(s) + s.ptWinOrg.x;
    double ly = (y - s.dPostDy - s.ptViewOrg.y * s.dPostSy) / scaleY(s) + s.ptWinOrg.y;
    return QPoint(int(std::lround(lx)), int(std::lround(ly)));
}

double lenToDev(const DCState& s, double n) { return std::fabs(n * scaleX(s)); }
double lenToDevY(const DCState& s, double n) { return std::fabs(n * scaleY(s)); }

QRect devRect(const DCState& s, int x1, int y1, int x2, int y2)
{
    QPoint a = toDev(s, x1, y1), b = toDev(s, x2, y2);
    int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    int t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
    return QRect(QPoint(l, t), QPoint(r - 1, bt - 1));
}

void fixedExtents(DCRec* p)
{
    DCState& s = p->st;
    int nUnits = 0;
    switch (s.nMapMode) {
    case MM_LOMETRIC: nUnits = 254; break;
    case MM_HIMETRIC: nUnits = 2540; break;
    case MM_LOENGLISH: nUnits = 100; break;
    case MM_HIENGLISH: nUnits = 1000; break;
    case MM_TWIPS: nUnits = 1440; break;
    case MM_TEXT: s.szWinExt = {1, 1}; s.szViewExt = {1, 1}; return;
    default: return;
    }
    s.szWinExt = {nUnits, nUnits};
    s.szViewExt = {p->nDpiX, -p->nDpiY};
}

// Isotropic mapping keeps one scale on both axes: the viewport extent of
// the axis that would stretch more shrinks, keeping its sign.
void isotropicFix(DCState& s)
{
    if (s.nMapMode != MM_ISOTROPIC || !s.szWinExt.cx || !s.szWinExt.cy)
        return;
    double ax = std::fabs(double(s.szViewExt.cx) / s.szWinExt.cx);
    double ay = std::fabs(double(s.szViewExt.cy) / s.szWinExt.cy);
    if (ax > ay) {
        long n = std::lround(ay * std::abs(s.szWinExt.cx));
        s.szViewExt.cx = s.szViewExt.cx < 0 ? -n : n;
    } else if (ay > ax) {
        long n = std::lround(ax * std::abs(s.szWinExt.cy));
        s.szViewExt.cy = s.szViewExt.cy < 0 ? -n : n;
    }
}

QVector<qreal> dashOf(DWORD style)
{
    switch (style & PS_STYLE_MASK) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

bool penVisible(const DCState& s) { return s.pPen && (s.pPen->dwPenStyle & PS_STYLE_MASK) != PS_NULL; }

bool brushVisible(const DCState& s) { return s.pBrush && s.pBrush->nBrushStyle != BS_NULL; }

QPen makePen(const GdiObj& o, double dDevWidth)
{
    double w = o.nPenWidth <= 1 && !(o.dwPenStyle & PS_GEOMETRIC) ? 0 : dDevWidth;
    if (w > 0 && w < 1.5 && !(o.dwPenStyle & PS_GEOMETRIC))
        w = 0;
    QPen pen(qcolor(o.color));
    pen.setWidthF(w);
    bool bGeom = (o.dwPenStyle & PS_GEOMETRIC) || w > 0;
    if (!bGeom) {
        // Cosmetic lines leave out their last pixel, as GDI's do.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        switch (o.dwPenStyle & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE: pen.setCapStyle(Qt::SquareCap); break;
        case PS_ENDCAP_FLAT: pen.setCapStyle(Qt::FlatCap); break;
        default: pen.setCapStyle(Qt::RoundCap); break;
        }
        switch (o.dwPenStyle & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL: pen.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
        }
    }
    QVector<qreal> d = dashOf(o.dwPenStyle);
    if (!d.isEmpty()) {
        if (w > 1)
            for (auto& v : d)
                v /= w;
        pen.setDashPattern(d);
    }
    return pen;
}

// The last few toolkit objects made, each by what it is made of, per thread.
template <class Key, class Value>
class MadeLately
{
public:
    template <class Make>
    const Value& of(const Key& key, Make make)
    {
        for (unsigned i = 0; i < m_nUsed; ++i)
            if (m_aKey[i] == key)
                return m_aValue[i];
        const unsigned n = m_nNext;
        m_nNext = (m_nNext + 1) % kKept;
        m_nUsed = std::max(m_nUsed, n + 1);
        m_aKey[n] = key;
        m_aValue[n] = make();
        return m_aValue[n];
    }

private:
    static constexpr unsigned kKept = 8;
    Key m_aKey[kKept] {};
    Value m_aValue[kKept];
    unsigned m_nUsed = 0, m_nNext = 0;
};

// The toolkit's pen for the DC's pen on its device. A plan draws tens of
// thousands of figures in a few pens: the pens made last are kept by all a
// pen is made of (colour, style, width and that width on the device), so that
// a figure in one of them takes it again, shared, instead of a new one, and
// the painter sees the same pen it holds.
const QPen& qpenOf(const DCState& s)
{
    static const QPen s_none(Qt::NoPen);
    if (!penVisible(s))
        return s_none;
    const GdiObj& o = *s.pPen;
    struct Key
    {
        COLORREF color;
        DWORD dwStyle;
        int nWidth;
        double dDevWidth;
        bool operator==(const Key&) const = default;
    };
    thread_local auto* t_pMade = new MadeLately<Key, QPen>;
    const Key key {o.color, o.dwPenStyle, o.nPenWidth, lenToDev(s, o.nPenWidth)};
    return t_pMade->of(key, [&] { return makePen(o, key.dDevWidth); });
}

// A text's pen in its colour, kept as the DC's pens are.
const QPen& textPenOf(COLORREF color)
{
    thread_local auto* t_pMade = new MadeLately<COLORREF, QPen>;
    return t_pMade->of(color, [&] { return QPen(qcolor(color)); });
}

// A solid or hatched brush of one colour, kept as the pens are.
const QBrush& plainBrushOf(COLORREF color, Qt::BrushStyle style)
{
    struct Key
    {
        COLORREF color;
        Qt::BrushStyle style;
        bool operator==(const Key&) const = default;
    };
    thread_local auto* t_pMade = new MadeLately<Key, QBrush>;
    return t_pMade->of(Key {color, style}, [&] { return QBrush(qcolor(color), style); });
}

QBrush qbrushOf(const DCState& s, const GdiObj* pBrush)
{
    if (!pBrush || pBrush->nBrushStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    if (pBrush->nBrushStyle == BS_HATCHED) {
        // The falling hatch runs from the top left down to the bottom right,
        // the rising one from the bottom left up.
        static const Qt::BrushStyle kHatch[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        int i = pBrush->nHatch >= 0 && pBrush->nHatch < 6 ? pBrush->nHatch : 0;
        return plainBrushOf(pBrush->color, kHatch[i]);
    }
    if (pBrush->nBrushStyle == BS_PATTERN && !pBrush->pattern.isNull()) {
        QImage img = pBrush->pattern;
        if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB) {
            // A monochrome pattern takes the DC's text and background colours.
            img.setColor(0, rgbOf(s.crText) | 0xFF000000u);
            img.setColor(1, rgbOf(s.crBk) | 0xFF000000u);
        }
        return QBrush(img);
    }
    return plainBrushOf(pBrush->color, Qt::SolidPattern);
}

QFont qfontOf(const DCState& s, const GdiObj* pFont, double* pEscapement = nullptr)
{
    LOGFONT lf {};
    if (pFont)
        lf = pFont->lf;
    else
        lf.lfHeight = -13;
    QFont f;
    QString face = toQString(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    if (face.isEmpty() || face == "MS Shell Dlg" || face == "System")
        face = "DejaVu Sans";
    f.setFamily(face);
    f.setStyleStrategy(QFont::NoAntialias);
    double h = lenToDevY(s, lf.lfHeight ? lf.lfHeight : -13);
    if (h < 1)
        h = 1;
    f.setPixelSize(int(std::lround(h)));
    if (lf.lfHeight > 0) {
        // A positive height is the cell (ascent plus descent), not the em.
        QFontMetricsF fm(f);
        double cell = fm.ascent() + fm.descent();
        if (cell > 0)
            f.setPixelSize(std::max(1, int(std::lround(h * h / cell))));
    }
    if (lf.lfWeight)
        f.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfWidth > 0) {
        QFontMetricsF fm(f);
        double avg = fm.averageCharWidth();
        if (avg > 0)
            f.setStretch(std::clamp(int(std::lround(lenToDev(s, lf.lfWidth) * 100 / avg)), 1, 4000));
    }
    if (pEscapement)
        *pEscapement = lf.lfEscapement / 10.0;
    return f;
}

QRegion effectiveClip(DCRec* p, bool& bAny)
{
    bAny = p->bBase || p->st.bClip;
    if (p->bBase && p->st.bClip)
        return p->rgnBase & p->st.rgnClip;
    return p->bBase ? p->rgnBase : p->st.rgnClip;
}

// A drawing step into a memory DC ends with its bitmap's bits brought up
// to date (DIB sections).
struct DrawnGuard
{
    DCRec* p;
    ~DrawnGuard()
    {
        if (p && p->kind == DCRec::Kind::Memory && p->st.hBitmap)
            dibAfterDraw(p->st.hBitmap);
    }
};

QImage* paintSurfaceOf(DCRec* p);

// A pass draws many small figures through one DC: the painter of its image
// stays open from one drawing call to the next instead of opening for each.
// It belongs to one DC and one image; it is let go when the DC goes or
// changes its bitmap, when the image is replaced, and before any other code
// paints, reads or frees the image (kvui::releaseKeptPainter).
struct KeptPainter
{
    QPainter painter;
    DCRec* pRec = nullptr;
    QImage* pImage = nullptr;
    const uchar* pBits = nullptr;
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    // Single lines, figures and texts one after the other (a plan's
    // objects) draw in one saved state of the painter: each sets only what
    // differs from the call before, until anything else paints. The values
    // below are what the painter has set in the run.
    bool bRun = false;
    QPen runPen;
    QBrush runBrush;
    Qt::BGMode runBgMode = Qt::TransparentMode;
    QBrush runBackground;
    QFont runFont;
    bool bRunTextAntialiasing = true;
    bool bRunClip = false;
    QRegion runClip;
    // A text leaves the painter at its own place and turn, for the next text
    // to set its own at once; any other figure, or a clip, sets it upright
    // again first.
    bool bRunTurned = false;
    // A solid polygon of a window's paint not drawn yet (CFillCoverScope),
    // under the run's present clip, with the pen, brush and background it is
    // to be drawn in: a member's two fill sweeps draw its outline twice over,
    // and the second paints every pixel the first would have. The run takes
    // the waiting polygon's state only to draw it, so that one left out
    // changes nothing the painter holds.
    bool bPending = false;
    QPolygonF pendingPoints;
    Qt::FillRule pendingRule = Qt::OddEvenFill;
    QPen pendingPen;
    // What the waiting polygon's pen was made of (pen style, logical width
    // and width on the device), where it has one.
    DWORD dwPendingPenStyle = 0;
    int nPendingPenWidth = 0;
    double dPendingPenDevWidth = -1;
    QBrush pendingBrush;
    Qt::BGMode pendingBgMode = Qt::TransparentMode;
    QBrush pendingBackground;
};

// The closed figure of a polygon's points, as every polygon of a DC is drawn.
void setPolygonPath(QPainterPath& path, const QPolygonF& points, Qt::FillRule rule)
{
    path.clear();
    path.setFillRule(rule);
    path.addPolygon(points);
    path.closeSubpath();
}

// Draws the polygon a CFillCoverScope keeps waiting in the run.
void flushPending(KeptPainter& k);

thread_local int t_nFillCoverScopes = 0;
thread_local unsigned t_nFillsCovered = 0;

// Per thread, as painters are; made once and never destroyed, so that no
// painter ends at exit on an image already gone.
KeptPainter& keptPainter()
{
    thread_local KeptPainter* t_pKept = new KeptPainter;
    return *t_pKept;
}

void endRun(KeptPainter& k)
{
    if (!k.bRun)
        return;
    flushPending(k);
    k.painter.restore();
    k.bRun = false;
    k.bRunTurned = false;
}

void runUpright(KeptPainter& k)
{
    if (!k.bRunTurned)
        return;
    k.painter.resetTransform();
    k.bRunTurned = false;
}

// The kept painter in a run, clipped as the call asks. A run starts from the
// fresh painter's state, as every other drawing call does.
void runBegin(KeptPainter& k, bool bAny, const QRegion& clip)
{
    QPainter& g = k.painter;
    if (!k.bRun) {
        g.save();
        g.setRenderHint(QPainter::Antialiasing, false);
        k.bRun = true;
        k.runPen = g.pen();
        k.runBrush = g.brush();
        k.runBgMode = g.backgroundMode();
        k.runBackground = g.background();
        k.runFont = g.font();
        k.bRunTextAntialiasing = g.testRenderHint(QPainter::TextAntialiasing);
        k.bRunClip = g.hasClipping();
        k.runClip = QRegion();
    }
    if (bAny != k.bRunClip || (bAny && clip != k.runClip)) {
        runUpright(k);
        if (bAny)
            g.setClipRegion(clip);
        else
            g.setClipping(false);
        k.bRunClip = bAny;
        k.runClip = bAny ? clip : QRegion();
    }
}

void runPen(KeptPainter& k, const QPen& pen)
{
    if (pen == k.runPen)
        return;
    k.painter.setPen(pen);
    k.runPen = pen;
}

void runBrush(KeptPainter& k, const QBrush& brush)
{
    if (brush == k.runBrush)
        return;
    k.painter.setBrush(brush);
    k.runBrush = brush;
}

void runBackground(KeptPainter& k, Qt::BGMode mode, const QBrush& background)
{
    if (mode != k.runBgMode) {
        k.painter.setBackgroundMode(mode);
        k.runBgMode = mode;
    }
    if (background != k.runBackground) {
        k.painter.setBackground(background);
        k.runBackground = background;
    }
}

// Draws the polygon waiting in the run, where it would have been drawn: in its
// own state and under the clip it was drawn under, which nothing has changed
// since (every other drawing call comes here first). An image replaced
// meanwhile has lost it anyway. The image's painter takes the points as they
// are and fills and outlines them on the pixels of their closed figure,
// without a figure made of them first.
void flushPending(KeptPainter& k)
{
    if (!k.bPending)
        return;
    k.bPending = false;
    if (!k.painter.isActive() || !k.pImage || k.pImage->constBits() != k.pBits)
        return;
    runUpright(k);
    runBackground(k, k.pendingBgMode, k.pendingBackground);
    runPen(k, k.pendingPen);
    runBrush(k, k.pendingBrush);
    k.painter.drawPolygon(k.pendingPoints, k.pendingRule);
}

void releaseKept(KeptPainter& k)
{
    endRun(k);
    if (k.painter.isActive())
        k.painter.end();
    k.pRec = nullptr;
    k.pImage = nullptr;
    k.pBits = nullptr;
}

void releaseKeptOn(const QImage* img)
{
    KeptPainter& k = keptPainter();
    if (k.pImage && (!img || k.pImage == img))
        releaseKept(k);
}

void releaseKeptOf(DCRec* p)
{
    KeptPainter& k = keptPainter();
    if (k.pRec == p)
        releaseKept(k);
}

// The open painter of the DC's image, or null when none can be opened.
QPainter* keptPainterFor(DCRec* p, QImage* img)
{
    static const bool bHooked = (kvui::setKeptPainterRelease(&releaseKeptOn), true);
    (void)bHooked;
    KeptPainter& k = keptPainter();
    if (k.painter.isActive() && k.pRec == p && k.pImage == img && k.pBits == img->constBits()
        && k.size == img->size() && k.format == img->format())
        return &k.painter;
    releaseKept(k);
    if (!k.painter.begin(img))
        return nullptr;
    k.pRec = p;
    k.pImage = img;
    k.pBits = img->constBits();
    k.size = img->size();
    k.format = img->format();
    return &k.painter;
}

// Runs f with a painter set up for the DC's clip. A DC over an image paints
// with its kept painter unless another one is already active on it.
void withPainter(DCRec* p, const std::function<void(QPainter&)>& f)
{
    DrawnGuard drawnGuard {p};
    bool bAny = false;
    QRegion clip = effectiveClip(p, bAny);
    if (p->pPainter) {
        // A printer draws nothing outside its document.
        if (!p->pPainter->isActive())
            return;
        p->pPainter->save();
        if (bAny)
            p->pPainter->setClipRegion(clip, p->pPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        f(*p->pPainter);
        p->pPainter->restore();
        return;
    }
    QImage* img = paintSurfaceOf(p);
    if (!img)
        return;
    if (QPainter* pKept = keptPainterFor(p, img)) {
        // Each call starts from a fresh painter's state, as if just opened.
        endRun(keptPainter());
        pKept->save();
        if (bAny)
            pKept->setClipRegion(clip);
        f(*pKept);
        pKept->restore();
        return;
    }
    QPainter painter(img);
    if (bAny)
        painter.setClipRegion(clip);
    f(painter);
}

// Draws a figure under the DC's line raster operation. Plain copies paint
// straight through; every other operation renders the figure opaque into a
// layer the size of its bounds and combines each covered pixel with the
// destination, so the figure's own overlaps are counted once.
void drawFigure(DCRec* p, const QRect& bounds, const std::function<void(QPainter&)>& f)
{
    DrawnGuard drawnGuard {p};
    int nRop = p->st.nRop2;
    if (nRop == R2_NOP)
        return;
    QImage* img = paintSurfaceOf(p);
    if (nRop == R2_COPYPEN || !img) {
        withPainter(p, f);
        return;
    }
    // The layer's pixels are combined with the image's directly.
    releaseKeptOn(img);
    QRect rc = bounds.adjusted(-2, -2, 2, 2) & img->rect();
    if (rc.isEmpty())
        return;
    QImage layer(rc.size(), QImage::Format_ARGB32);
    layer.fill(0);
    {
        QPainter lp(&layer);
        lp.translate(-rc.topLeft());
        bool bAny = false;
        QRegion clip = effectiveClip(p, bAny);
        if (p->pPainter && p->pPainter->hasClipping()) {
            QRegion pc = p->pPainter->clipRegion();
            clip = bAny ? (clip & pc) : pc;
            bAny = true;
        }
        if (bAny)
            lp.setClipRegion(clip);
        f(lp);
    }
    for (int y = 0; y < rc.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(img->scanLine(rc.top() + y)) + rc.left();
        for (int x = 0; x < rc.width(); ++x) {
            if (qAlpha(src[x]) < 128)
                continue;
            uint32_t r = applyRop2(nRop, packed(src[x]), packed(dst[x]));
            dst[x] = 0xFF000000u | r;
        }
    }
}

QRect boundsOf(const QPainterPath& path, const QPen& pen)
{
    double w = pen.style() == Qt::NoPen ? 0 : std::max(1.0, pen.widthF());
    return path.boundingRect().adjusted(-w, -w, w, w).toAlignedRect();
}

// The kept painter of the DC's image in a run, clipped for the DC and
// upright unless a text asks for it; null where a call takes the general way
// (a printer or a painter of someone else's, no image, or the image painted
// already by another painter).
QPainter* runPainterOn(DCRec* p, QImage* img, bool bForText)
{
    if (!img)
        return nullptr;
    QPainter* pKept = keptPainterFor(p, img);
    if (!pKept)
        return nullptr;
    flushPending(keptPainter());
    bool bAny = false;
    const QRegion clip = effectiveClip(p, bAny);
    runBegin(keptPainter(), bAny, clip);
    if (!bForText)
        runUpright(keptPainter());
    return pKept;
}

QPainter* runPainterFor(DCRec* p, bool bForText = false)
{
    return p->pPainter ? nullptr : runPainterOn(p, paintSurfaceOf(p), bForText);
}

bool solidOpaque(const QBrush& brush) { return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255; }

// A filled polygon of a window's paint in a CFillCoverScope: it waits in the
// run, and is left out where the next polygon is the same figure and paints
// each of its pixels opaquely (the same points and fill rule, the same clip,
// a solid brush and, where the first had a pen, a solid pen of the same
// shape). Whatever else is drawn or read first draws the waiting one.
// False where the polygon takes the general way.
bool deferPolygon(DCRec* p, const QPolygonF& points, Qt::FillRule rule)
{
    if (t_nFillCoverScopes == 0 || p->kind != DCRec::Kind::Window || p->pPainter || p->st.nRop2 != R2_COPYPEN)
        return false;
    const QPen pen = qpenOf(p->st);
    const QBrush brush = qbrushOf(p->st, brushVisible(p->st) ? p->st.pBrush : nullptr);
    const bool bSolidPen = pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern;
    if (brush.style() != Qt::SolidPattern || !(bSolidPen || pen.style() == Qt::NoPen))
        return false;
    KeptPainter& k = keptPainter();
    QImage* const img = paintSurfaceOf(p);
    if (k.bPending && k.pRec == p && k.bRun && k.pImage == img && k.pImage != nullptr
        && k.pImage->constBits() == k.pBits && rule == k.pendingRule && solidOpaque(brush)) {
        bool bAny = false;
        const QRegion clip = effectiveClip(p, bAny);
        bool bSame = bAny == k.bRunClip && (!bAny || clip == k.runClip) && points.size() == k.pendingPoints.size();
        const QPointF* pNew = points.constData();
        const QPointF* pWaiting = k.pendingPoints.constData();
        for (qsizetype i = 0; bSame && i < points.size(); ++i)
            bSame = pNew[i].x() == pWaiting[i].x() && pNew[i].y() == pWaiting[i].y();
        bool bCovers = k.pendingPen.style() == Qt::NoPen;
        // Pens made of the same style and widths differ in colour alone.
        if (!bCovers && bSame && bSolidPen && solidOpaque(pen.brush()))
            bCovers = p->st.pPen->dwPenStyle == k.dwPendingPenStyle && p->st.pPen->nPenWidth == k.nPendingPenWidth
                      && lenToDev(p->st, p->st.pPen->nPenWidth) == k.dPendingPenDevWidth;
        if (!bCovers && bSame && bSolidPen && solidOpaque(pen.brush())) {
            QPen shape = pen;
            shape.setBrush(k.pendingPen.brush());
            bCovers = shape == k.pendingPen;
        }
        if (bSame && bCovers) {
            k.bPending = false;
            ++t_nFillsCovered;
        }
    }
    if (!runPainterOn(p, img, false))
        return false;
    k.bPending = true;
    // A copy of its own: the caller's points are filled anew for the next
    // polygon, and shared they would be made anew each time.
    k.pendingPoints.resize(points.size());
    std::copy(points.begin(), points.end(), k.pendingPoints.begin());
    k.pendingRule = rule;
    k.pendingPen = pen;
    if (penVisible(p->st)) {
        k.dwPendingPenStyle = p->st.pPen->dwPenStyle;
        k.nPendingPenWidth = p->st.pPen->nPenWidth;
        k.dPendingPenDevWidth = lenToDev(p->st, p->st.pPen->nPenWidth);
    }
    k.pendingBrush = brush;
    k.pendingBgMode = p->st.nBkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode;
    k.pendingBackground = plainBrushOf(p->st.crBk, Qt::SolidPattern);
    return true;
}

void drawPath(DCRec* p, const QPainterPath& path, bool bFill)
{
    QPen pen = qpenOf(p->st);
    QBrush brush = bFill ? qbrushOf(p->st, brushVisible(p->st) ? p->st.pBrush : nullptr) : QBrush(Qt::NoBrush);
    if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush)
        return;
    COLORREF crBk = p->st.crBk;
    bool bOpaque = p->st.nBkMode == OPAQUE;
    if (p->st.nRop2 == R2_COPYPEN) {
        if (QPainter* pKept = runPainterFor(p)) {
            DrawnGuard drawnGuard {p};
            KeptPainter& k = keptPainter();
            runBackground(k, bOpaque ? Qt::OpaqueMode : Qt::TransparentMode, plainBrushOf(crBk, Qt::SolidPattern));
            runPen(k, pen);
            runBrush(k, brush);
            pKept->drawPath(path);
            return;
        }
    }
    drawFigure(p, boundsOf(path, pen), [&](QPainter& g) {
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setBackgroundMode(bOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
        g.setBackground(qcolor(crBk));
        g.setPen(pen);
        g.setBrush(brush);
        g.drawPath(path);
    });
}

const QBrush& noBrush()
{
    static const QBrush s_none(Qt::NoBrush);
    return s_none;
}

// The kept painter in a run, set for an unfilled figure in the DC's solid
// pen copied onto its image. Null when the figure needs the general path
// (another raster operation, a pen with gaps a background shows in, a
// printer or a painter of someone else's).
QPainter* strokePainterFor(DCRec* p)
{
    if (p->pPainter || p->st.nRop2 != R2_COPYPEN || !penVisible(p->st)
        || (p->st.pPen->dwPenStyle & PS_STYLE_MASK) != PS_SOLID)
        return nullptr;
    QPainter* pKept = runPainterFor(p);
    if (!pKept)
        return nullptr;
    KeptPainter& k = keptPainter();
    runPen(k, qpenOf(p->st));
    runBrush(k, noBrush());
    // A solid stroke shows no background.
    runBackground(k, Qt::TransparentMode, k.runBackground);
    return pKept;
}

// A solid line copied onto a DC's image: drawn straight with the kept
// painter in a run. False when the line needs the general path.
bool drawLineFast(DCRec* p, const QPoint& a, const QPoint& b)
{
    QPainter* pKept = strokePainterFor(p);
    if (!pKept)
        return false;
    DrawnGuard drawnGuard {p};
    pKept->drawLine(a, b);
    return true;
}

QPolygon devPolygon(const DCState& s, const POINT* pts, int n)
{
    QPolygon poly(n);
    const DevMap dev {s};
    QPoint* pOut = poly.data();
    for (int i = 0; i < n; ++i)
        pOut[i] = dev(pts[i].x, pts[i].y);
    return poly;
}

// A polygon's points on the device and its closed figure in the DC's fill
// mode. A plan fills a polygon for every truss: the points and the path are
// kept per thread, so that each polygon after the first takes no storage of
// its own; the points are the device's whole pixels, as devPolygon gives them.
const QPolygonF& devPolygonPoints(const DCState& s, const POINT* pts, int n)
{
    thread_local QPolygonF t_points;
    t_points.resize(n);
    const DevMap dev {s};
    QPointF* pOut = t_points.data();
    for (int i = 0; i < n; ++i)
        pOut[i] = QPointF(dev(pts[i].x, pts[i].y));
    return t_points;
}

Qt::FillRule fillRuleOf(const DCState& s) { return s.nFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

const QPainterPath& devPolygonPath(const QPolygonF& points, const DCState& s)
{
    thread_local QPainterPath t_path;
    setPolygonPath(t_path, points, fillRuleOf(s));
    return t_path;
}

// The angle on an ellipse (Qt's parametric degrees, counterclockwise as
// shown) of the point where the ray from the centre through pt meets it.
double ellipseAngle(const QRectF& r, QPointF pt)
{
    double rx = r.width() / 2, ry = r.height() / 2;
    double dx = pt.x() - r.center().x(), dy = -(pt.y() - r.center().y());
    if (rx <= 0 || ry <= 0)
        return 0;
    return std::atan2(dy * rx, dx * ry) * 180.0 / M_PI;
}

enum class ArcKind { Arc, Chord, Pie };

void drawArcFigure(DCRec* p, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const DCState& s = p->st;
    QRect rc = devRect(s, x1, y1, x2, y2);
    QRectF r(rc.left(), rc.top(), rc.width() - 1 + 1e-9, rc.height() - 1 + 1e-9);
    QPointF a = toDev(s, x3, y3), b = toDev(s, x4, y4);
    double t1 = ellipseAngle(r, a), t2 = ellipseAngle(r, b);
    double sweep;
    if (s.nArcDir == AD_CLOCKWISE) {
        sweep = std::fmod(t1 - t2 + 720.0, 360.0);
        if (sweep == 0)
            sweep = 360;
        sweep = -sweep;
    } else {
        sweep = std::fmod(t2 - t1 + 720.0, 360.0);
        if (sweep == 0)
            sweep = 360;
    }
    // A plan draws thousands of arcs: one path per thread keeps its storage
    // from one to the next.
    thread_local QPainterPath t_path;
    QPainterPath& path = t_path;
    path.clear();
    if (kind == ArcKind::Pie) {
        path.moveTo(r.center());
        path.arcTo(r, t1, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, t1);
        path.arcTo(r, t1, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    if (kind == ArcKind::Arc) {
        if (QPainter* pKept = strokePainterFor(p)) {
            DrawnGuard drawnGuard {p};
            pKept->drawPath(path);
            return;
        }
    }
    drawPath(p, path, kind != ArcKind::Arc);
}

struct TextLayout
{
    QFont font;
    double dEscapement = 0;
    QFontMetricsF fm {QFont()};
    // The font's, taken once: every text placed or measured asks for both.
    double dAscent = 0, dDescent = 0;
    std::shared_ptr<std::unordered_map<QString, double>> pWidths;
    // The texts drawn in the font, shaped once: the baseline's start at the
    // origin.
    std::shared_ptr<std::unordered_map<QString, QList<QGlyphRun>>> pRuns;
};

// The fonts of the last layouts asked for, with the widths of the texts
// measured in them: a plan draws and measures thousands of texts in few
// fonts, and making a font and shaping a text cost more than drawing it.
struct LayoutCacheEntry
{
    LOGFONT lf {};
    bool bDefault = false;
    double dScaleX = 0, dScaleY = 0;
    TextLayout layout;
};

std::vector<LayoutCacheEntry>& layoutCache()
{
    thread_local auto* t_pCache = new std::vector<LayoutCacheEntry>;
    return *t_pCache;
}

// The layout stays where it is until the next layout is asked for.
const TextLayout& layoutFor(const DCState& s)
{
    std::vector<LayoutCacheEntry>& cache = layoutCache();
    const bool bDefault = s.pFont == nullptr;
    const double sx = scaleX(s), sy = scaleY(s);
    for (const LayoutCacheEntry& e : cache)
        if (e.bDefault == bDefault && e.dScaleX == sx && e.dScaleY == sy
            && (bDefault || std::memcmp(&e.lf, &s.pFont->lf, sizeof(LOGFONT)) == 0))
            return e.layout;
    TextLayout t;
    t.font = qfontOf(s, s.pFont, &t.dEscapement);
    // A font turned by its escapement is the same font turned on the
    // device: a label measured upright and then drawn along its member
    // advances as far in both, so the widths measured in one serve the
    // other. The glyph runs stay each layout's own, as each was first
    // drawn at its own turn.
    const LayoutCacheEntry* pSameFont = nullptr;
    for (const LayoutCacheEntry& e : cache)
        if (e.layout.font == t.font) {
            pSameFont = &e;
            break;
        }
    if (pSameFont != nullptr) {
        // The same font shared: the painter tells it for the one it holds
        // at a glance.
        t.font = pSameFont->layout.font;
        t.fm = pSameFont->layout.fm;
        t.dAscent = pSameFont->layout.dAscent;
        t.dDescent = pSameFont->layout.dDescent;
        t.pWidths = pSameFont->layout.pWidths;
    } else {
        t.fm = QFontMetricsF(t.font);
        t.dAscent = t.fm.ascent();
        t.dDescent = t.fm.descent();
        t.pWidths = std::make_shared<std::unordered_map<QString, double>>();
    }
    t.pRuns = std::make_shared<std::unordered_map<QString, QList<QGlyphRun>>>();
    if (cache.size() >= 8)
        cache.erase(cache.begin());
    LayoutCacheEntry e;
    e.bDefault = bDefault;
    if (!bDefault)
        e.lf = s.pFont->lf;
    e.dScaleX = sx;
    e.dScaleY = sy;
    e.layout = t;
    cache.push_back(e);
    return cache.back().layout;
}

// The text's advance in the layout's font, remembered with the font.
double advanceOf(const TextLayout& t, const QString& str)
{
    if (!t.pWidths)
        return t.fm.horizontalAdvance(str);
    const auto it = t.pWidths->find(str);
    if (it != t.pWidths->end())
        return it->second;
    const double w = t.fm.horizontalAdvance(str);
    if (t.pWidths->size() >= 4096)
        t.pWidths->clear();
    t.pWidths->emplace(str, w);
    return w;
}

// The shaped glyphs of a text on a screen or bitmap painter, kept with the
// font: a plan draws the same marks and lengths over and over, and shaping is
// most of drawing them. The first drawing of a text takes the painter's own
// way and the next ones replay its glyphs, which ink the same pixels. Printers
// and PDF files always take the painter's own way, as they keep the
// characters beside the glyphs; so does a decorated font.
const QList<QGlyphRun>* keptRunsOf(const TextLayout& t, const QPainter& g, const QString& str)
{
    if (!t.pRuns || !g.paintEngine() || g.paintEngine()->type() != QPaintEngine::Raster || t.font.underline() ||
        t.font.strikeOut() || t.font.overline())
        return nullptr;
    if (const auto it = t.pRuns->find(str); it != t.pRuns->end())
        return &it->second;
    QTextLayout layout(str, t.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(g.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(int(str.size()));
    layout.endLayout();
    QList<QGlyphRun> runs;
    if (line.isValid()) {
        runs = line.glyphRuns();
        for (QGlyphRun& run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& pt : positions)
                pt.ry() -= line.ascent();
            run.setPositions(positions);
        }
    }
    if (t.pRuns->size() >= 4096)
        t.pRuns->clear();
    t.pRuns->emplace(str, runs);
    return nullptr;
}

double textWidth(const TextLayout& t, const QString& str, const INT* pDx, const DCState& s)
{
    if (pDx) {
        double w = 0;
        for (int i = 0; i < str.size(); ++i)
            w += lenToDev(s, pDx[i]);
        return w;
    }
    return advanceOf(t, str);
}

// Where a text of advance w stands from its reference point under the DC's
// alignment, in the text's own turned axes: the start of its baseline, and
// the turn on the device in degrees.
struct TextPlace
{
    double x0 = 0, yBase = 0, dTurn = 0;
};

TextPlace placeOf(const DCState& s, const TextLayout& t, double w)
{
    TextPlace place;
    switch (s.nAlign & TA_CENTER) {
    case TA_RIGHT: place.x0 = -w; break;
    case TA_CENTER: place.x0 = -w / 2; break;
    default: break;
    }
    switch (s.nAlign & TA_BASELINE) {
    case TA_BOTTOM: place.yBase = -t.dDescent; break;
    case TA_BASELINE: place.yBase = 0; break;
    default: place.yBase = t.dAscent; break;
    }
    // Outline fonts turn with the logical axes: where the mapping turns
    // the y axis up, a positive escapement turns the text clockwise on
    // the screen, as GDI does.
    const bool bMirrored = (scaleX(s) < 0) != (scaleY(s) < 0);
    place.dTurn = bMirrored ? t.dEscapement : -t.dEscapement;
    return place;
}

QRect textBoundsAt(DCRec* p, QPoint ref, const QString& str, const INT* pDx)
{
    const TextLayout& t = layoutFor(p->st);
    const double w = textWidth(t, str, pDx, p->st);
    const TextPlace place = placeOf(p->st, t, w);
    QTransform turn;
    turn.translate(ref.x(), ref.y());
    turn.rotate(place.dTurn);
    const QRectF box(place.x0, place.yBase - t.dAscent, w, t.dAscent + t.dDescent);
    return turn.mapRect(box).toAlignedRect();
}

// Text at a device reference point under the DC's alignment, escapement and
// background mode. Text ignores the line raster operation, as it does in GDI.
double drawTextAt(DCRec* p, QPoint ref, const QString& str, const INT* pDx, const QRect* pOpaque, const QRect* pClip)
{
    const DCState& s = p->st;
    const TextLayout& t = layoutFor(s);
    double w = textWidth(t, str, pDx, s);
    double asc = t.dAscent, desc = t.dDescent;
    const TextPlace place = placeOf(s, t, w);
    const double x0 = place.x0, yBase = place.yBase;
    const QColor crText = qcolor(s.crText);
    // bRun: the painter is in a run and keeps its state for the next call.
    auto paint = [&](QPainter& g, bool bRun) {
        if (bRun) {
            KeptPainter& k = keptPainter();
            if (pOpaque) {
                runUpright(k);
                g.fillRect(*pOpaque, qcolor(s.crBk));
            }
            // The painter's own steps (translate, then rotate) taken on one
            // transform, given it at once.
            QTransform at;
            at.translate(ref.x(), ref.y());
            if (t.dEscapement != 0)
                at.rotate(place.dTurn);
            g.setTransform(at);
            k.bRunTurned = true;
        } else {
            if (pOpaque)
                g.fillRect(*pOpaque, qcolor(s.crBk));
            g.translate(ref);
            if (t.dEscapement != 0)
                g.rotate(place.dTurn);
        }
        if (s.nBkMode == OPAQUE && !pOpaque)
            g.fillRect(QRectF(x0, yBase - asc, w, asc + desc), qcolor(s.crBk));
        if (bRun) {
            KeptPainter& k = keptPainter();
            if (!(t.font == k.runFont)) {
                g.setFont(t.font);
                k.runFont = t.font;
            }
            runPen(k, textPenOf(s.crText));
        } else {
            g.setFont(t.font);
            g.setPen(crText);
        }
        if (!pDx) {
            if (const QList<QGlyphRun>* pRuns = keptRunsOf(t, g, str))
                for (const QGlyphRun& run : *pRuns)
                    g.drawGlyphRun(QPointF(x0, yBase), run);
            else
                g.drawText(QPointF(x0, yBase), str);
        }
        else {
            double x = x0;
            for (int i = 0; i < str.size(); ++i) {
                g.drawText(QPointF(x, yBase), QString(str[i]));
                x += lenToDev(s, pDx[i]);
            }
        }
    };
    // A text clipped to a rectangle of its own takes the general way.
    if (!pClip) {
        if (QPainter* pKept = runPainterFor(p, true)) {
            DrawnGuard drawnGuard {p};
            KeptPainter& k = keptPainter();
            if (k.bRunTextAntialiasing) {
                pKept->setRenderHint(QPainter::TextAntialiasing, false);
                k.bRunTextAntialiasing = false;
            }
            runBackground(k, Qt::TransparentMode, k.runBackground);
            runBrush(k, noBrush());
            paint(*pKept, true);
            return w;
        }
    }
    withPainter(p, [&](QPainter& g) {
        g.setRenderHint(QPainter::TextAntialiasing, false);
        if (pClip)
            g.setClipRect(*pClip, g.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        paint(g, false);
    });
    return w;
}

} // namespace

bool widgetFontOf(HGDIOBJ hFont, QFont& font)
{
    GdiObj* p = objOf(hFont);
    if (!p || p->kind != ObjKind::Font)
        return false;
    // A control's text: its logical units are pixels, smoothed as every
    // other text of the desktop.
    font = qfontOf(DCState(), p);
    font.setStyleStrategy(QFont::PreferDefault);
    return true;
}

QPoint toDevice(const DCState& s, int x, int y) { return toDev(s, x, y); }

QPointF toDeviceF(const DCState& s, double x, double y)
{
    return QPointF((x - s.ptWinOrg.x) * scaleX(s) + s.ptViewOrg.x * s.dPostSx + s.dPostDx,
                   (y - s.ptWinOrg.y) * scaleY(s) + s.ptViewOrg.y * s.dPostSy + s.dPostDy);
}

GdiObj* objOf(HGDIOBJ h) { return gdiObjects().find(h); }

DCRec* dcOf(HDC h) { return dcRecs().find(h); }

namespace {
QImage* paintSurfaceOf(DCRec* p)
{
    switch (p->kind) {
    case DCRec::Kind::Window: return kvui::backBuffer(p->hWnd);
    case DCRec::Kind::Memory:
        if (!p->st.hBitmap)
            return nullptr;
        dibBeforeUse(p->st.hBitmap);
        return kvui::imageOfHandle(p->st.hBitmap);
    case DCRec::Kind::Painter:
    case DCRec::Kind::Device:
        if (p->pPainter && p->pPainter->device() && p->pPainter->device()->devType() == QInternal::Image)
            return static_cast<QImage*>(p->pPainter->device());
        return nullptr;
    }
    return nullptr;
}
} // namespace

QImage* surfaceOf(DCRec* p)
{
    QImage* img = paintSurfaceOf(p);
    // The caller works on the pixels itself.
    if (img)
        releaseKeptOn(img);
    return img;
}

DCRec* newDC(DCRec::Kind k)
{
    // Fonts and painters need the toolkit's application object.
    kvui::ensureToolkit();
    auto* p = new DCRec;
    p->kind = k;
    p->st.pPen = stockObj(BLACK_PEN);
    p->st.pBrush = stockObj(WHITE_BRUSH);
    p->st.pFont = stockObj(SYSTEM_FONT);
    return dcRecs().add<DCRec*>(p);
}

namespace {
// Temporary CDC objects handed to message handlers, per handle.
std::map<HDC, std::unique_ptr<CDC>>& tempDCs()
{
    static auto& m = *new std::map<HDC, std::unique_ptr<CDC>>;
    return m;
}

std::map<HDC, CDC*>& permanentDCs()
{
    static auto& m = *new std::map<HDC, CDC*>;
    return m;
}

// Memory DCs a CDC made for itself: they go with it, as in the framework,
// unless it lets them go (Detach) or deletes them first.
std::map<HDC, const CDC*>& ownedDCs()
{
    static auto& m = *new std::map<HDC, const CDC*>;
    return m;
}

} // namespace

void freeDC(DCRec* p)
{
    releaseKeptOf(p);
    tempDCs().erase(reinterpret_cast<HDC>(p));
    ownedDCs().erase(reinterpret_cast<HDC>(p));
    dcRecs().free(p);
}

HDC makeDeviceDC(QPainter* pPainter, int nDpiX, int nDpiY, QSize szPage, QSize szPhysical, QPoint ptOffset,
                 int nTechnology)
{
    DCRec* p = newDC(DCRec::Kind::Device);
    p->pPainter = pPainter;
    p->nDpiX = nDpiX;
    p->nDpiY = nDpiY;
    p->szPage = szPage;
    p->szPhysical = szPhysical;
    p->ptPhysOffset = ptOffset;
    p->nTechnology = nTechnology;
    return reinterpret_cast<HDC>(p);
}

namespace {

HDC makePainterHDC(QPainter* pPainter)
{
    DCRec* p = newDC(DCRec::Kind::Painter);
    p->pPainter = pPainter;
    return reinterpret_cast<HDC>(p);
}

void releasePainterHDC(HDC h)
{
    if (DCRec* p = dcOf(h))
        freeDC(p);
}

BOOL brushColorOf(HBRUSH h, COLORREF* pColor)
{
    GdiObj* o = objOf(h);
    if (!o || o->kind != ObjKind::Brush || o->nBrushStyle != BS_SOLID)
        return FALSE;
    *pColor = o->color;
    return TRUE;
}

CDC* dcFromHandleHook(HDC h) { return CDC::FromHandle(h); }

struct HookInstaller
{
    HookInstaller()
    {
        kvui::setPainterDCHooks(&makePainterHDC, &releasePainterHDC);
        KvSetBrushColorHook(&brushColorOf);
        KvSetDCFromHandleHook(&dcFromHandleHook);
    }
};
HookInstaller g_dcHooks;

} // namespace

unsigned nFillsCovered() { return t_nFillsCovered; }

} // namespace kvdc

using namespace kvdc;

// ---- Win32 object functions ----

HGDIOBJ GetStockObject(int i) { return stockObj(i); }

HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD, const DWORD*)
{
    GdiObj* o = newObj(ObjKind::Pen);
    o->dwPenStyle = iPenStyle;
    o->nPenWidth = int(cWidth);
    o->color = plbrush ? plbrush->lbColor : 0;
    if (plbrush && plbrush->lbStyle == BS_NULL)
        o->dwPenStyle = (o->dwPenStyle & ~PS_STYLE_MASK) | PS_NULL;
    return (HPEN)o;
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    GdiObj* o = newObj(ObjKind::Pen);
    o->dwPenStyle = DWORD(iStyle) & PS_STYLE_MASK;
    // Styled lines exist only one pixel wide; a wider styled pen is solid.
    if (cWidth > 1 && o->dwPenStyle >= PS_DASH && o->dwPenStyle <= PS_DASHDOTDOT)
        o->dwPenStyle = PS_SOLID;
    o->nPenWidth = std::max(0, cWidth);
    o->color = color;
    return (HPEN)o;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    GdiObj* o = newObj(ObjKind::Brush);
    o->color = color;
    return (HBRUSH)o;
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color)
{
    GdiObj* o = newObj(ObjKind::Brush);
    o->nBrushStyle = BS_HATCHED;
    o->nHatch = iHatch;
    o->color = color;
    return (HBRUSH)o;
}

HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    QImage* img = kvui::imageOfHandle(hbm);
    if (!img)
        return nullptr;
    GdiObj* o = newObj(ObjKind::Brush);
    o->nBrushStyle = BS_PATTERN;
    o->pattern = *img;
    return (HBRUSH)o;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plb)
{
    if (!plb)
        return nullptr;
    switch (plb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(plb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(int(plb->lbHatch), plb->lbColor);
    case BS_PATTERN: return CreatePatternBrush((HBITMAP)plb->lbHatch);
    case BS_NULL: {
        GdiObj* o = newObj(ObjKind::Brush);
        o->nBrushStyle = BS_NULL;
        return (HBRUSH)o;
    }
    default: return nullptr;
    }
}

HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (!lplf)
        return nullptr;
    GdiObj* o = newObj(ObjKind::Font);
    o->lf = *lplf;
    o->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return (HFONT)o;
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitCount, const void* lpBits)
{
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    QImage img(nWidth, nHeight, QImage::Format_ARGB32);
    img.fill(0xFF000000u);
    if (lpBits) {
        auto* pb = static_cast<const BYTE*>(lpBits);
        // Device-dependent rows are padded to 16 bits.
        int nStride = ((nWidth * int(nBitCount) + 15) / 16) * 2;
        for (int y = 0; y < nHeight; ++y) {
            const BYTE* row = pb + y * nStride;
            for (int x = 0; x < nWidth; ++x) {
                QRgb c = 0xFF000000u;
                if (nBitCount == 1)
                    c = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
                else if (nBitCount == 24)
                    c = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                else if (nBitCount == 32)
                    c = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
                img.setPixel(x, y, c);
            }
        }
    }
    return (HBITMAP)kvui::makeImageHandle(img, kvui::ImageKind::Bitmap);
}

HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    QImage img(cx, cy, QImage::Format_ARGB32);
    img.fill(0xFF000000u);
    return (HBITMAP)kvui::makeImageHandle(img, kvui::ImageKind::Bitmap);
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    GdiObj* o = newObj(ObjKind::Region);
    o->rgn = QRegion(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)));
    return (HRGN)o;
}

HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    GdiObj* o = newObj(ObjKind::Region);
    o->rgn = QRegion(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)),
                     QRegion::Ellipse);
    return (HRGN)o;
}

HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode)
{
    if (!pptl || cPoint < 3)
        return nullptr;
    QPolygon poly(cPoint);
    for (int i = 0; i < cPoint; ++i)
        poly[i] = QPoint(pptl[i].x, pptl[i].y);
    GdiObj* o = newObj(ObjKind::Region);
    o->rgn = QRegion(poly, iMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return (HRGN)o;
}

namespace kvdc {
int regionKind(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace kvdc

int CombineRgn(HRGN hDst, HRGN hSrc1, HRGN hSrc2, int iMode)
{
    GdiObj* d = objOf(hDst);
    GdiObj* a = objOf(hSrc1);
    GdiObj* b = objOf(hSrc2);
    if (!d || !a || (iMode != RGN_COPY && !b))
        return ERROR;
    switch (iMode) {
    case RGN_AND: d->rgn = a->rgn & b->rgn; break;
    case RGN_OR: d->rgn = a->rgn | b->rgn; break;
    case RGN_XOR: d->rgn = a->rgn ^ b->rgn; break;
    case RGN_DIFF: d->rgn = a->rgn - b->rgn; break;
    case RGN_COPY: d->rgn = a->rgn; break;
    default: return ERROR;
    }
    return regionKind(d->rgn);
}

BOOL PtInRegion(HRGN h, int x, int y)
{
    GdiObj* o = objOf(h);
    return o && o->rgn.contains(QPoint(x, y));
}

int GetRgnBox(HRGN h, LPRECT lprc)
{
    GdiObj* o = objOf(h);
    if (!o || !lprc)
        return ERROR;
    QRect r = o->rgn.boundingRect();
    *lprc = r.isEmpty() ? RECT {0, 0, 0, 0} : RECT {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return regionKind(o->rgn);
}

int OffsetRgn(HRGN h, int x, int y)
{
    GdiObj* o = objOf(h);
    if (!o)
        return ERROR;
    o->rgn.translate(x, y);
    return regionKind(o->rgn);
}

BOOL DeleteObject(HGDIOBJ h)
{
    if (GdiObj* o = objOf(h)) {
        if (o->bStock)
            return TRUE;
        // An object still selected into a DC stays until the DC lets it go.
        const auto& aLive = dcRecs().live();
        for (DCRec* p : aLive)
            if (p->st.pPen == o || p->st.pBrush == o || p->st.pFont == o)
                return FALSE;
        for (DCRec* p : aLive)
            if (p->pMeta)
                metaForget(p, o);
        return gdiObjects().free(o);
    }
    if (kvui::imageOfHandle(h)) {
        for (DCRec* p : dcRecs().live())
            if (p->st.hBitmap == h)
                return FALSE;
        if (!kvui::freeImageHandle(h))
            return FALSE;
        dibFree((HBITMAP)h);
        return TRUE;
    }
    return FALSE;
}

int GetObject(HANDLE h, int c, void* pv)
{
    if (GdiObj* o = objOf(h)) {
        switch (o->kind) {
        case ObjKind::Pen:
            if (pv && c >= int(sizeof(LOGPEN)))
                *static_cast<LOGPEN*>(pv) = LOGPEN {UINT(o->dwPenStyle), {o->nPenWidth, 0}, o->color};
            return int(sizeof(LOGPEN));
        case ObjKind::Brush:
            if (pv && c >= int(sizeof(LOGBRUSH)))
                *static_cast<LOGBRUSH*>(pv) = LOGBRUSH {o->nBrushStyle, o->color, ULONG_PTR(o->nHatch)};
            return int(sizeof(LOGBRUSH));
        case ObjKind::Font:
            if (pv && c >= int(sizeof(LOGFONT)))
                *static_cast<LOGFONT*>(pv) = o->lf;
            return int(sizeof(LOGFONT));
        case ObjKind::Region: return 0;
        }
    }
    int nDib = 0;
    if (dibObject((HBITMAP)h, c, pv, nDib))
        return nDib;
    if (QImage* img = kvui::imageOfHandle(h)) {
        if (pv && c >= int(sizeof(BITMAP))) {
            auto* b = static_cast<BITMAP*>(pv);
            *b = BITMAP {0, img->width(), img->height(), img->width() * 4, 1, 32, nullptr};
        }
        return int(sizeof(BITMAP));
    }
    return 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    DCRec* p = dcOf(hdc);
    if (!p || !h)
        return nullptr;
    if (GdiObj* o = objOf(h)) {
        GdiObj* pOld = nullptr;
        if (p->pMeta && o->kind != ObjKind::Region)
            metaSelect(p, o);
        switch (o->kind) {
        case ObjKind::Pen: pOld = p->st.pPen; p->st.pPen = o; break;
        case ObjKind::Brush: pOld = p->st.pBrush; p->st.pBrush = o; break;
        case ObjKind::Font: pOld = p->st.pFont; p->st.pFont = o; break;
        case ObjKind::Region: {
            // Selecting a region makes a copy of it the clip region.
            if (p->pMeta)
                metaClipRegion(p, o->rgn, RGN_COPY);
            p->st.bClip = true;
            p->st.rgnClip = o->rgn;
            return (HGDIOBJ)(ULONG_PTR)regionKind(o->rgn);
        }
        }
        return pOld;
    }
    if (kvui::imageOfHandle(h) && p->kind == DCRec::Kind::Memory) {
        HBITMAP hOld = p->st.hBitmap;
        dibAfterDraw(hOld);
        releaseKeptOf(p);
        p->st.hBitmap = (HBITMAP)h;
        return hOld;
    }
    return nullptr;
}

HDC CreateCompatibleDC(HDC hdc)
{
    DCRec* p = newDC(DCRec::Kind::Memory);
    if (DCRec* q = dcOf(hdc)) {
        p->nDpiX = q->nDpiX;
        p->nDpiY = q->nDpiY;
    }
    // A new memory DC holds a one-pixel monochrome bitmap, as in GDI.
    static HBITMAP s_hDefault = (HBITMAP)kvui::makeImageHandle(QImage(1, 1, QImage::Format_ARGB32), kvui::ImageKind::Bitmap);
    p->st.hBitmap = s_hDefault;
    return reinterpret_cast<HDC>(p);
}

BOOL DeleteDC(HDC hdc)
{
    DCRec* p = dcOf(hdc);
    if (!p)
        return FALSE;
    if (p->kind == DCRec::Kind::Memory)
        dibAfterDraw(p->st.hBitmap);
    freeDC(p);
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    if (!kvui::backBuffer(hWnd))
        return nullptr;
    DCRec* p = newDC(DCRec::Kind::Window);
    p->hWnd = hWnd;
    return reinterpret_cast<HDC>(p);
}

HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

void KvFlushBackBuffer(HWND hWnd) { kvui::flushBackBuffer(hWnd, QRect()); }

int ReleaseDC(HWND hWnd, HDC hDC)
{
    DCRec* p = dcOf(hDC);
    if (!p || p->kind != DCRec::Kind::Window)
        return 0;
    freeDC(p);
    KvFlushBackBuffer(hWnd);
    return 1;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    HDC h = GetDC(hWnd);
    DCRec* p = dcOf(h);
    if (!p)
        return nullptr;
    p->rgnBase = kvui::paintRegion(hWnd);
    p->bBase = true;
    if (lpPaint) {
        QRect r = p->rgnBase.boundingRect();
        lpPaint->hdc = h;
        lpPaint->fErase = FALSE;
        lpPaint->rcPaint = r.isEmpty() ? RECT {0, 0, 0, 0} : RECT {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    return h;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint)
        return FALSE;
    DCRec* p = dcOf(lpPaint->hdc);
    if (!p)
        return FALSE;
    freeDC(p);
    kvui::flushBackBuffer(hWnd, QRect());
    return TRUE;
}

namespace kvdc {
namespace {
int g_nTestPrinterRasterCaps = -1;
}
void setTestPrinterRasterCaps(int nCaps) { g_nTestPrinterRasterCaps = nCaps; }
} // namespace kvdc

int GetDeviceCaps(HDC hdc, int index)
{
    DCRec* p = dcOf(hdc);
    if (!p)
        return 0;
    QSize sz = p->kind == DCRec::Kind::Device ? p->szPage : QSize();
    if (sz.isEmpty())
        if (QImage* img = surfaceOf(p))
            sz = img->size();
    QSize phys = p->szPhysical.isEmpty() ? sz : p->szPhysical;
    switch (index) {
    case TECHNOLOGY: return p->nTechnology;
    case HORZRES: return sz.width();
    case VERTRES: return sz.height();
    case HORZSIZE: return int(std::lround(sz.width() * 25.4 / p->nDpiX));
    case VERTSIZE: return int(std::lround(sz.height() * 25.4 / p->nDpiY));
    case LOGPIXELSX: return p->nDpiX;
    case LOGPIXELSY: return p->nDpiY;
    case BITSPIXEL: {
        // Every surface here holds 32-bit pixels; only a window shows them on
        // a screen that may have fewer.
        QScreen* pScreen = p->kind == DCRec::Kind::Window ? QGuiApplication::primaryScreen() : nullptr;
        return pScreen != nullptr ? pScreen->depth() : 32;
    }
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS:
        if (p->nTechnology == DT_RASPRINTER && kvdc::g_nTestPrinterRasterCaps >= 0)
            return kvdc::g_nTestPrinterRasterCaps;
        return RC_BITBLT | RC_STRETCHBLT | RC_STRETCHDIB;
    case PHYSICALWIDTH: return phys.width();
    case PHYSICALHEIGHT: return phys.height();
    case PHYSICALOFFSETX: return p->ptPhysOffset.x();
    case PHYSICALOFFSETY: return p->ptPhysOffset.y();
    default: return 0;
    }
}

// ---- GDI objects ----

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace kvdc {
namespace {
// Wrapper objects for handles that no C++ object owns, kept per handle
// until the handle dies (the framework's temporary-object map).
template <class T>
T* wrapperOf(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    // Never destroyed: a wrapper must not delete its handle at exit.
    static auto& s = *new std::map<HGDIOBJ, std::unique_ptr<T>>;
    auto& w = s[h];
    if (!w) {
        w = std::make_unique<T>();
        w->m_hObject = h;
    }
    return w.get();
}

std::unordered_map<HGDIOBJ, CGdiObject*>& ownedObjects()
{
    static auto& m = *new std::unordered_map<HGDIOBJ, CGdiObject*>;
    return m;
}

// Counts the handles objects took or let go of.
std::atomic<unsigned> g_nOwnedChanges {0};
} // namespace
} // namespace kvdc

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    if (!h)
        return FALSE;
    m_hObject = h;
    ownedObjects()[h] = this;
    g_nOwnedChanges.fetch_add(1, std::memory_order_relaxed);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h) {
        ownedObjects().erase(h);
        g_nOwnedChanges.fetch_add(1, std::memory_order_relaxed);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

int CGdiObject::GetObject(int nCount, void* pObject) const { return ::GetObject(m_hObject, nCount, pObject); }

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    return Attach(::ExtCreatePen(DWORD(nPenStyle), DWORD(nWidth), pLogBrush, DWORD(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp)
{
    return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : FALSE;
}

namespace kvdc {
template <class T>
T* lookUpHandle(HGDIOBJ h)
{
    auto it = kvdc::ownedObjects().find(h);
    if (it != kvdc::ownedObjects().end())
        if (T* p = dynamic_cast<T*>(it->second))
            return p;
    return kvdc::wrapperOf<T>(h);
}

// A drawing selects the same few pens, brushes and fonts back and forth and
// is handed back the one each replaced: the objects of the last handles this
// thread looked up stay found until an object takes or lets go of a handle
// (a wrapper, once made, stays its handle's).
template <class T>
T* fromHandleOf(HGDIOBJ h)
{
    struct Found
    {
        HGDIOBJ h;
        T* p;
        unsigned nChanges;
    };
    constexpr unsigned kKept = 4;
    thread_local Found aFound[kKept] {};
    thread_local unsigned nNextFound = 0;
    const unsigned nChanges = g_nOwnedChanges.load(std::memory_order_relaxed);
    for (const Found& f : aFound)
        if (f.h == h && f.p && f.nChanges == nChanges)
            return f.p;
    T* p = lookUpHandle<T>(h);
    aFound[nNextFound++ % kKept] = Found {h, p, nChanges};
    return p;
}
} // namespace kvdc

CPen* CPen::FromHandle(HPEN h) { return fromHandleOf<CPen>(h); }
BOOL CBrush::CreateSolidBrush(COLORREF c) { return Attach(::CreateSolidBrush(c)); }
BOOL CBrush::CreateHatchBrush(int n, COLORREF c) { return Attach(::CreateHatchBrush(n, c)); }
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) { return pBitmap ? Attach(::CreatePatternBrush(*pBitmap)) : FALSE; }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lp) { return Attach(::CreateBrushIndirect(lp)); }
CBrush* CBrush::FromHandle(HBRUSH h) { return fromHandleOf<CBrush>(h); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lp) { return Attach(::CreateFontIndirect(lp)); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONT lf {};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename)
        std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf {};
    lf.lfHeight = nPointSize;
    lf.lfWeight = FW_NORMAL;
    if (lpszFaceName)
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    int nDpi = pDC && pDC->m_hDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    // The height in tenths of a point is the em in device units, then back
    // to the DC's logical units.
    POINT pt {0, int(std::lround(lf.lfHeight * nDpi / 720.0))};
    if (pDC && pDC->m_hDC) {
        POINT org {0, 0};
        pDC->DPtoLP(&pt);
        pDC->DPtoLP(&org);
        pt.y = std::abs(pt.y - org.y);
    }
    lf.lfHeight = -pt.y;
    return CreateFontIndirect(&lf);
}

CFont* CFont::FromHandle(HFONT h) { return fromHandleOf<CFont>(h); }

BOOL CBitmap::CreateBitmap(int w, int h, UINT nPlanes, UINT nBits, const void* lpBits)
{
    return Attach(::CreateBitmap(w, h, nPlanes, nBits, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int w, int h)
{
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, w, h));
}

BOOL CBitmap::LoadBitmap(UINT nID) { return Attach(::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(nID))); }
BOOL CBitmap::LoadBitmap(LPCTSTR lpszName) { return Attach(::LoadBitmap(AfxGetResourceHandle(), lpszName)); }

CSize CBitmap::GetBitmapDimension() const
{
    BITMAP bm {};
    if (!GetBitmap(&bm))
        return CSize();
    return CSize(bm.bmWidth, bm.bmHeight);
}

CBitmap* CBitmap::FromHandle(HBITMAP h) { return fromHandleOf<CBitmap>(h); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreatePolygonRgn(const POINT* p, int n, int m) { return Attach(::CreatePolygonRgn(p, n, m)); }
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int nMode)
{
    return ::CombineRgn(*this, a ? (HRGN)*a : nullptr, b ? (HRGN)*b : nullptr, nMode);
}
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
CRgn* CRgn::FromHandle(HRGN h) { return fromHandleOf<CRgn>(h); }

// ---- CDC ----

namespace kvdc {
DCRec* recOf(const CDC* p) { return p ? kvdc::dcOf(p->m_hDC) : nullptr; }
} // namespace kvdc

CDC::~CDC()
{
    if (!m_hDC)
        return;
    auto it = kvdc::ownedDCs().find(m_hDC);
    if (it != kvdc::ownedDCs().end() && it->second == this)
    {
        ::DeleteDC(Detach());
        return;
    }
    kvdc::permanentDCs().erase(m_hDC);
}

CDC* CDC::FromHandle(HDC h)
{
    if (!h)
        return nullptr;
    auto it = kvdc::permanentDCs().find(h);
    if (it != kvdc::permanentDCs().end())
        return it->second;
    auto& w = kvdc::tempDCs()[h];
    if (!w) {
        w = std::make_unique<CDC>();
        w->m_hDC = w->m_hAttribDC = h;
    }
    return w.get();
}

BOOL CDC::Attach(HDC h)
{
    if (!h)
        return FALSE;
    m_hDC = m_hAttribDC = h;
    kvdc::permanentDCs()[h] = this;
    kvdc::tempDCs().erase(h);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h)
    {
        kvdc::permanentDCs().erase(h);
        kvdc::ownedDCs().erase(h);
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (!Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)))
        return FALSE;
    kvdc::ownedDCs()[m_hDC] = this;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::IsPrinting() const
{
    DCRec* p = recOf(this);
    return p && p->nTechnology == DT_RASPRINTER;
}

CWnd* CDC::GetWindow() const
{
    DCRec* p = recOf(this);
    return p && p->hWnd ? CWnd::FromHandle(p->hWnd) : nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ h) { return ::SelectObject(m_hDC, h); }
CPen* CDC::SelectObject(CPen* p) { return p ? CPen::FromHandle((HPEN)SelectObject(p->m_hObject)) : nullptr; }
CBrush* CDC::SelectObject(CBrush* p) { return p ? CBrush::FromHandle((HBRUSH)SelectObject(p->m_hObject)) : nullptr; }
CFont* CDC::SelectObject(CFont* p) { return p ? CFont::FromHandle((HFONT)SelectObject(p->m_hObject)) : nullptr; }
CBitmap* CDC::SelectObject(CBitmap* p) { return p ? CBitmap::FromHandle((HBITMAP)SelectObject(p->m_hObject)) : nullptr; }
int CDC::SelectObject(CRgn* p) { return SelectClipRgn(p); }

CGdiObject* CDC::SelectStockObject(int nIndex) { return SelectGdiObject(m_hDC, ::GetStockObject(nIndex)); }

CGdiObject* CDC::SelectGdiObject(HDC hDC, HGDIOBJ h)
{
    if (!hDC || !h)
        return nullptr;
    HGDIOBJ hOld = ::SelectObject(hDC, h);
    GdiObj* o = kvdc::objOf(hOld);
    if (!o)
        return nullptr;
    switch (o->kind) {
    case ObjKind::Pen: return CPen::FromHandle((HPEN)hOld);
    case ObjKind::Brush: return CBrush::FromHandle((HBRUSH)hOld);
    case ObjKind::Font: return CFont::FromHandle((HFONT)hOld);
    default: return nullptr;
    }
}

CPen* CDC::GetCurrentPen() const { DCRec* p = recOf(this); return p ? CPen::FromHandle((HPEN)p->st.pPen) : nullptr; }
CBrush* CDC::GetCurrentBrush() const { DCRec* p = recOf(this); return p ? CBrush::FromHandle((HBRUSH)p->st.pBrush) : nullptr; }
CFont* CDC::GetCurrentFont() const { DCRec* p = recOf(this); return p ? CFont::FromHandle((HFONT)p->st.pFont) : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { DCRec* p = recOf(this); return p ? CBitmap::FromHandle(p->st.hBitmap) : nullptr; }

#define KV_DC_ATTR(Set, Get, Type, field, emr)                              \
    Type CDC::Set(Type v)                                                   \
    {                                                                       \
        DCRec* p = recOf(this);                                             \
        if (!p)                                                             \
            return Type(0);                                                 \
        Type old = p->st.field;                                             \
        p->st.field = v;                                                    \
        if (p->pMeta)                                                       \
            kvdc::metaRecord(p, emr, {int32_t(v)});                         \
        return old;                                                         \
    }                                                                       \
    Type CDC::Get() const                                                   \
    {                                                                       \
        DCRec* p = recOf(this);                                             \
        return p ? Type(p->st.field) : Type(0);                             \
    }

KV_DC_ATTR(SetROP2, GetROP2, int, nRop2, 20)
KV_DC_ATTR(SetBkMode, GetBkMode, int, nBkMode, 18)
KV_DC_ATTR(SetBkColor, GetBkColor, COLORREF, crBk, 25)
KV_DC_ATTR(SetTextColor, GetTextColor, COLORREF, crText, 24)
KV_DC_ATTR(SetTextAlign, GetTextAlign, UINT, nAlign, 22)
KV_DC_ATTR(SetPolyFillMode, GetPolyFillMode, int, nFillMode, 19)
KV_DC_ATTR(SetArcDirection, GetArcDirection, int, nArcDir, 57)
KV_DC_ATTR(SetStretchBltMode, GetStretchBltMode, int, nStretch, 21)

COLORREF SetTextColor(HDC hdc, COLORREF color) { return dcOf(hdc) ? CDC::FromHandle(hdc)->SetTextColor(color) : CLR_INVALID; }
COLORREF GetTextColor(HDC hdc) { return dcOf(hdc) ? CDC::FromHandle(hdc)->GetTextColor() : CLR_INVALID; }
COLORREF SetBkColor(HDC hdc, COLORREF color) { return dcOf(hdc) ? CDC::FromHandle(hdc)->SetBkColor(color) : CLR_INVALID; }
COLORREF GetBkColor(HDC hdc) { return dcOf(hdc) ? CDC::FromHandle(hdc)->GetBkColor() : CLR_INVALID; }
int SetBkMode(HDC hdc, int mode) { return dcOf(hdc) ? CDC::FromHandle(hdc)->SetBkMode(mode) : 0; }
int GetBkMode(HDC hdc) { return dcOf(hdc) ? CDC::FromHandle(hdc)->GetBkMode() : 0; }
#undef KV_DC_ATTR

int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

int CDC::SetMapMode(int nMapMode)
{
    DCRec* p = recOf(this);
    if (!p || nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC)
        return 0;
    int nOld = p->st.nMapMode;
    p->st.nMapMode = nMapMode;
    if (p->pMeta)
        kvdc::metaRecord(p, 17, {nMapMode});
    if (nMapMode != MM_ISOTROPIC && nMapMode != MM_ANISOTROPIC)
        kvdc::fixedExtents(p);
    else if (nOld != MM_ISOTROPIC && nOld != MM_ANISOTROPIC && nOld == MM_TEXT) {
        p->st.szWinExt = {1, 1};
        p->st.szViewExt = {1, 1};
    }
    kvdc::isotropicFix(p->st);
    return nOld;
}

int CDC::GetMapMode() const { DCRec* p = recOf(this); return p ? p->st.nMapMode : 0; }

// The origins and the current position: set the point, record it in a
// metafile being made, and hand back the one before.
static CPoint kvSetDCPoint(const CDC* pDC, POINT DCState::*pMember, int nRecord, int x, int y)
{
    DCRec* p = recOf(pDC);
    if (!p)
        return CPoint();
    CPoint old(p->st.*pMember);
    p->st.*pMember = {x, y};
    if (p->pMeta)
        kvdc::metaRecord(p, nRecord, {x, y});
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return kvSetDCPoint(this, &DCState::ptWinOrg, 10, x, y);
}
CPoint CDC::GetWindowOrg() const { DCRec* p = recOf(this); return p ? CPoint(p->st.ptWinOrg) : CPoint(); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    return kvSetDCPoint(this, &DCState::ptViewOrg, 12, x, y);
}
CPoint CDC::GetViewportOrg() const { DCRec* p = recOf(this); return p ? CPoint(p->st.ptViewOrg) : CPoint(); }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint o = GetViewportOrg();
    return SetViewportOrg(o.x + dx, o.y + dy);
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    CPoint o = GetWindowOrg();
    return SetWindowOrg(o.x + dx, o.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    DCRec* p = recOf(this);
    if (!p)
        return CSize();
    CSize old(p->st.szWinExt);
    // Only the scalable modes let the program set extents.
    if ((p->st.nMapMode == MM_ISOTROPIC || p->st.nMapMode == MM_ANISOTROPIC) && cx && cy) {
        p->st.szWinExt = {cx, cy};
        kvdc::isotropicFix(p->st);
        if (p->pMeta)
            kvdc::metaRecord(p, 9, {cx, cy});
    }
    return old;
}
CSize CDC::GetWindowExt() const { DCRec* p = recOf(this); return p ? CSize(p->st.szWinExt) : CSize(); }

CSize CDC::SetViewportExt(int cx, int cy)
{
    DCRec* p = recOf(this);
    if (!p)
        return CSize();
    CSize old(p->st.szViewExt);
    if ((p->st.nMapMode == MM_ISOTROPIC || p->st.nMapMode == MM_ANISOTROPIC) && cx && cy) {
        p->st.szViewExt = {cx, cy};
        kvdc::isotropicFix(p->st);
        if (p->pMeta)
            kvdc::metaRecord(p, 11, {cx, cy});
    }
    return old;
}
CSize CDC::GetViewportExt() const { DCRec* p = recOf(this); return p ? CSize(p->st.szViewExt) : CSize(); }

void CDC::LPtoDP(LPPOINT pts, int n) const
{
    DCRec* p = recOf(this);
    if (!p)
        return;
    for (int i = 0; i < n; ++i) {
        QPoint d = kvdc::toDev(p->st, pts[i].x, pts[i].y);
        pts[i] = {d.x(), d.y()};
    }
}

void CDC::DPtoLP(LPPOINT pts, int n) const
{
    DCRec* p = recOf(this);
    if (!p)
        return;
    for (int i = 0; i < n; ++i) {
        QPoint d = kvdc::toLog(p->st, pts[i].x, pts[i].y);
        pts[i] = {d.x(), d.y()};
    }
}

void CDC::LPtoDP(LPSIZE s) const
{
    DCRec* p = recOf(this);
    if (!p)
        return;
    s->cx = int(std::lround(kvdc::lenToDev(p->st, s->cx)));
    s->cy = int(std::lround(kvdc::lenToDevY(p->st, s->cy)));
}

void CDC::DPtoLP(LPSIZE s) const
{
    DCRec* p = recOf(this);
    if (!p)
        return;
    s->cx = int(std::lround(std::fabs(s->cx / kvdc::scaleX(p->st))));
    s->cy = int(std::lround(std::fabs(s->cy / kvdc::scaleY(p->st))));
}

namespace kvdc {
QRegion currentClip(DCRec* p)
{
    if (p->st.bClip)
        return p->st.rgnClip;
    if (QImage* img = kvdc::surfaceOf(p))
        return QRegion(img->rect());
    return QRegion(QRect(QPoint(0, 0), p->szPage.isEmpty() ? QSize(1 << 20, 1 << 20) : p->szPage));
}
} // namespace kvdc

int CDC::SelectClipRgn(CRgn* pRgn) { return SelectClipRgn(pRgn, RGN_COPY); }

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    DCRec* p = recOf(this);
    if (!p)
        return ERROR;
    GdiObj* o = pRgn ? kvdc::objOf(pRgn->m_hObject) : nullptr;
    // Region coordinates are device units.
    if (!o) {
        if (nMode != RGN_COPY)
            return ERROR;
        if (p->pMeta)
            kvdc::metaRecord(p, 75, {0, RGN_COPY});
        p->st.bClip = false;
        p->st.rgnClip = QRegion();
        return SIMPLEREGION;
    }
    if (p->pMeta)
        kvdc::metaClipRegion(p, o->rgn, nMode);
    QRegion cur = currentClip(p);
    switch (nMode) {
    case RGN_AND: p->st.rgnClip = cur & o->rgn; break;
    case RGN_OR: p->st.rgnClip = cur | o->rgn; break;
    case RGN_XOR: p->st.rgnClip = cur ^ o->rgn; break;
    case RGN_DIFF: p->st.rgnClip = cur - o->rgn; break;
    default: p->st.rgnClip = o->rgn; break;
    }
    p->st.bClip = true;
    return kvdc::regionKind(p->st.rgnClip);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    DCRec* p = recOf(this);
    if (!p)
        return ERROR;
    QRect r = kvdc::devRect(p->st, x1, y1, x2, y2);
    if (p->pMeta)
        kvdc::metaRecord(p, 30, {x1, y1, x2, y2});
    p->st.rgnClip = currentClip(p) & QRegion(r);
    p->st.bClip = true;
    return kvdc::regionKind(p->st.rgnClip);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    DCRec* p = recOf(this);
    if (!p)
        return ERROR;
    QRect r = kvdc::devRect(p->st, x1, y1, x2, y2);
    if (p->pMeta)
        kvdc::metaRecord(p, 29, {x1, y1, x2, y2});
    p->st.rgnClip = currentClip(p) - QRegion(r);
    p->st.bClip = true;
    return kvdc::regionKind(p->st.rgnClip);
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    DCRec* p = recOf(this);
    if (!p || !lpRect)
        return ERROR;
    bool bAny = false;
    QRegion r = kvdc::effectiveClip(p, bAny);
    if (!bAny)
        r = currentClip(p);
    QRect b = r.boundingRect();
    if (b.isEmpty()) {
        *lpRect = {0, 0, 0, 0};
        return NULLREGION;
    }
    QPoint a = kvdc::toLog(p->st, b.left(), b.top()), c = kvdc::toLog(p->st, b.right() + 1, b.bottom() + 1);
    *lpRect = {std::min(a.x(), c.x()), std::min(a.y(), c.y()), std::max(a.x(), c.x()), std::max(a.y(), c.y())};
    return kvdc::regionKind(r);
}

BOOL CDC::PtVisible(int x, int y) const
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    bool bAny = false;
    QRegion r = kvdc::effectiveClip(p, bAny);
    if (!bAny)
        r = currentClip(p);
    return r.contains(kvdc::toDev(p->st, x, y));
}

int CDC::SaveDC()
{
    DCRec* p = recOf(this);
    if (!p)
        return 0;
    p->saved.push_back(p->st);
    if (p->pMeta)
        kvdc::metaRecord(p, 33, {});
    return int(p->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    int n = int(p->saved.size());
    // A negative level counts back from the latest save.
    int nIndex = nSavedDC < 0 ? n + nSavedDC : nSavedDC - 1;
    if (nIndex < 0 || nIndex >= n)
        return FALSE;
    if (p->pMeta)
        kvdc::metaRecord(p, 34, {nIndex - n});
    p->st = p->saved[size_t(nIndex)];
    p->saved.resize(size_t(nIndex));
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y)
{
    return kvSetDCPoint(this, &DCState::ptCur, 27, x, y);
}

CPoint CDC::GetCurrentPosition() const { DCRec* p = recOf(this); return p ? CPoint(p->st.ptCur) : CPoint(); }

BOOL CDC::LineTo(int x, int y)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    if (p->pMeta) {
        POINT seg[] = {p->st.ptCur, {x, y}};
        kvdc::metaExtend(p, kvdc::devPolygon(p->st, seg, 2).boundingRect());
        kvdc::metaRecord(p, 54, {x, y});
    }
    const QPoint a = kvdc::toDev(p->st, p->st.ptCur.x, p->st.ptCur.y), b = kvdc::toDev(p->st, x, y);
    p->st.ptCur = {x, y};
    if (kvdc::drawLineFast(p, a, b))
        return TRUE;
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    kvdc::drawPath(p, path, false);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int n)
{
    DCRec* p = recOf(this);
    if (!p || !pts || n < 2)
        return FALSE;
    if (p->pMeta)
        kvdc::metaPoints(p, 87, pts, n);
    QPainterPath path;
    path.addPolygon(QPolygonF(kvdc::devPolygon(p->st, pts, n)));
    kvdc::drawPath(p, path, false);
    return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* pts, const DWORD* counts, int n)
{
    DCRec* p = recOf(this);
    if (!p || !pts || !counts)
        return FALSE;
    if (p->pMeta) {
        std::vector<int> c(counts, counts + n);
        kvdc::metaPolyPoints(p, 90, pts, c.data(), n);
    }
    QPainterPath path;
    for (int i = 0; i < n; pts += counts[i], ++i)
        path.addPolygon(QPolygonF(kvdc::devPolygon(p->st, pts, int(counts[i]))));
    kvdc::drawPath(p, path, false);
    return TRUE;
}

CFillCoverScope::CFillCoverScope() { ++kvdc::t_nFillCoverScopes; }

CFillCoverScope::~CFillCoverScope()
{
    --kvdc::t_nFillCoverScopes;
    kvdc::flushPending(kvdc::keptPainter());
}

BOOL CDC::Polygon(const POINT* pts, int n)
{
    DCRec* p = recOf(this);
    if (!p || !pts || n < 2)
        return FALSE;
    if (p->pMeta)
        kvdc::metaPoints(p, 86, pts, n);
    const QPolygonF& points = kvdc::devPolygonPoints(p->st, pts, n);
    if (!kvdc::deferPolygon(p, points, kvdc::fillRuleOf(p->st)))
        kvdc::drawPath(p, kvdc::devPolygonPath(points, p->st), true);
    return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* pts, const INT* counts, int n)
{
    DCRec* p = recOf(this);
    if (!p || !pts || !counts)
        return FALSE;
    if (p->pMeta)
        kvdc::metaPolyPoints(p, 91, pts, counts, n);
    QPainterPath path;
    path.setFillRule(p->st.nFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    for (int i = 0; i < n; pts += counts[i], ++i) {
        path.addPolygon(QPolygonF(kvdc::devPolygon(p->st, pts, counts[i])));
        path.closeSubpath();
    }
    kvdc::drawPath(p, path, true);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    QRect r = kvdc::devRect(p->st, x1, y1, x2, y2);
    if (p->pMeta) {
        kvdc::metaExtend(p, r);
        kvdc::metaRecord(p, 43, {x1, y1, x2, y2});
    }
    QPainterPath path;
    // The pen runs on the outer pixels; without a pen the fill stops one
    // pixel short of the right and bottom edge, as GDI's does.
    if (kvdc::penVisible(p->st))
        path.addRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
    else
        path.addRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1).adjusted(-0.5, -0.5, -0.5, -0.5));
    kvdc::drawPath(p, path, true);
    return TRUE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    QRect r = kvdc::devRect(p->st, x1, y1, x2, y2);
    if (p->pMeta) {
        kvdc::metaExtend(p, r);
        kvdc::metaRecord(p, 44, {x1, y1, x2, y2, x3, y3});
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1), kvdc::lenToDev(p->st, x3) / 2,
                        kvdc::lenToDevY(p->st, y3) / 2);
    kvdc::drawPath(p, path, true);
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    QRect r = kvdc::devRect(p->st, x1, y1, x2, y2);
    if (p->pMeta) {
        kvdc::metaExtend(p, r);
        kvdc::metaRecord(p, 42, {x1, y1, x2, y2});
    }
    QPainterPath path;
    path.addEllipse(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
    kvdc::drawPath(p, path, true);
    return TRUE;
}

// Arc, chord and pie share one path: the metafile record of the figure,
// then the figure itself.
static BOOL kvArcFigureCall(CDC* pDC, kvdc::ArcKind eKind, int nRecord, int x1, int y1, int x2,
                            int y2, int x3, int y3, int x4, int y4)
{
    DCRec* p = recOf(pDC);
    if (!p)
        return FALSE;
    if (p->pMeta) {
        kvdc::metaExtend(p, kvdc::devRect(p->st, x1, y1, x2, y2));
        kvdc::metaRecord(p, nRecord, {x1, y1, x2, y2, x3, y3, x4, y4});
    }
    kvdc::drawArcFigure(p, eKind, x1, y1, x2, y2, x3, y3, x4, y4);
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return kvArcFigureCall(this, kvdc::ArcKind::Arc, 45, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return kvArcFigureCall(this, kvdc::ArcKind::Chord, 46, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return kvArcFigureCall(this, kvdc::ArcKind::Pie, 47, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT r, POINT a, POINT b) { return Arc(r->left, r->top, r->right, r->bottom, a.x, a.y, b.x, b.y); }
BOOL CDC::Chord(LPCRECT r, POINT a, POINT b) { return Chord(r->left, r->top, r->right, r->bottom, a.x, a.y, b.x, b.y); }
BOOL CDC::Pie(LPCRECT r, POINT a, POINT b) { return Pie(r->left, r->top, r->right, r->bottom, a.x, a.y, b.x, b.y); }

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    DCRec* p = recOf(this);
    if (!p || !lpRect || !pBrush)
        return;
    QRect r = kvdc::devRect(p->st, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (p->pMeta) {
        GdiObj* pOld = p->st.pBrush;
        if (GdiObj* o = kvdc::objOf(pBrush->m_hObject)) {
            kvdc::metaSelect(p, o);
            kvdc::metaPatBlt(p, *lpRect, PATCOPY);
            kvdc::metaSelect(p, pOld);
        }
    }
    QBrush b = kvdc::qbrushOf(p->st, kvdc::objOf(pBrush->m_hObject));
    // Filling a rectangle is a pattern copy: the line raster operation does not apply.
    kvdc::withPainter(p, [&](QPainter& g) { g.fillRect(r, b); });
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    DCRec* p = recOf(this);
    if (!p || !lpRect)
        return;
    QRect r = kvdc::devRect(p->st, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (p->pMeta) {
        // Recorded as the framework does it: an opaque empty text over the rectangle.
        kvdc::metaRecord(p, 25, {int32_t(clr)});
        kvdc::metaText(p, lpRect->left, lpRect->top, ETO_OPAQUE, lpRect, "", 0, QRect());
    }
    kvdc::withPainter(p, [&](QPainter& g) { g.fillRect(r, kvdc::qcolor(clr)); });
    p->st.crBk = clr;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!lpRect || !pBrush)
        return;
    CRect r(lpRect);
    DCRec* p = recOf(this);
    if (!p)
        return;
    QRect d = kvdc::devRect(p->st, r.left, r.top, r.right, r.bottom);
    QBrush b = kvdc::qbrushOf(p->st, kvdc::objOf(pBrush->m_hObject));
    kvdc::withPainter(p, [&](QPainter& g) {
        g.fillRect(QRect(d.left(), d.top(), d.width(), 1), b);
        g.fillRect(QRect(d.left(), d.bottom(), d.width(), 1), b);
        g.fillRect(QRect(d.left(), d.top(), 1, d.height()), b);
        g.fillRect(QRect(d.right(), d.top(), 1, d.height()), b);
    });
}

namespace kvdc {
// Combines every pixel of a device rectangle with a colour under a block
// raster operation (no source).
void patRect(DCRec* p, const QRect& rc, DWORD dwRop, const std::function<bool(int, int)>& inMask = nullptr)
{
    DrawnGuard drawnGuard {p};
    QImage* img = surfaceOf(p);
    if (!img)
        return;
    bool bAny = false;
    QRegion clip = effectiveClip(p, bAny);
    QRect r = rc & img->rect();
    QImage pat;
    QRgb solid = 0;
    GdiObj* b = p->st.pBrush;
    if (b && b->nBrushStyle == BS_SOLID)
        solid = rgbOf(b->color);
    else if (b && b->nBrushStyle != BS_NULL) {
        pat = QImage(8, 8, QImage::Format_ARGB32);
        pat.fill(rgbOf(p->st.crBk) | 0xFF000000u);
        QPainter g(&pat);
        g.fillRect(pat.rect(), qbrushOf(p->st, b));
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img->scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            if (bAny && !clip.contains(QPoint(x, y)))
                continue;
            if (inMask && !inMask(x, y))
                continue;
            QRgb pc = pat.isNull() ? solid : pat.pixel(x & 7, y & 7);
            row[x] = 0xFF000000u | applyRop3(dwRop, packed(pc), 0, packed(row[x]));
        }
    }
}
} // namespace kvdc

void CDC::InvertRect(LPCRECT lpRect)
{
    DCRec* p = recOf(this);
    if (!p || !lpRect)
        return;
    if (p->pMeta)
        kvdc::metaPatBlt(p, *lpRect, DSTINVERT);
    kvdc::patRect(p, kvdc::devRect(p->st, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom), DSTINVERT);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    DCRec* p = recOf(this);
    if (!p || !lpRect)
        return;
    QRect r = kvdc::devRect(p->st, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // A dotted frame drawn by XOR: drawing it again takes it away.
    kvdc::patRect(p, r, DSTINVERT, [r](int x, int y) {
        bool bEdge = x == r.left() || x == r.right() || y == r.top() || y == r.bottom();
        return bEdge && ((x + y) & 1) == 0;
    });
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    COLORREF crBk = GetBkColor();
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
    SetBkColor(crBk);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    DCRec* p = recOf(this);
    GdiObj* o = pRgn ? kvdc::objOf(pRgn->m_hObject) : nullptr;
    if (!p || !o || !pBrush)
        return FALSE;
    QBrush b = kvdc::qbrushOf(p->st, kvdc::objOf(pBrush->m_hObject));
    kvdc::withPainter(p, [&](QPainter& g) {
        for (const QRect& r : o->rgn)
            g.fillRect(r, b);
    });
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    DCRec* p = recOf(this);
    if (!p)
        return CLR_INVALID;
    kvdc::DrawnGuard drawnGuard {p};
    QPoint d = kvdc::toDev(p->st, x, y);
    if (p->pMeta) {
        kvdc::metaExtend(p, QRect(d, QSize(1, 1)));
        kvdc::metaRecord(p, 15, {x, y, int32_t(crColor)});
    }
    QImage* img = kvdc::surfaceOf(p);
    bool bAny = false;
    QRegion clip = kvdc::effectiveClip(p, bAny);
    if (bAny && !clip.contains(d))
        return CLR_INVALID;
    if (img) {
        if (!img->rect().contains(d))
            return CLR_INVALID;
        img->setPixel(d, kvdc::rgbOf(crColor) | 0xFF000000u);
        return crColor & 0xFFFFFF;
    }
    kvdc::withPainter(p, [&](QPainter& g) { g.fillRect(QRect(d, QSize(1, 1)), kvdc::qcolor(crColor)); });
    return crColor & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    DCRec* p = recOf(this);
    if (!p)
        return CLR_INVALID;
    QImage* img = kvdc::surfaceOf(p);
    QPoint d = kvdc::toDev(p->st, x, y);
    if (!img || !img->rect().contains(d))
        return CLR_INVALID;
    return kvdc::colorref(img->pixel(d));
}

// ---- text ----

BOOL CDC::TextOut(int x, int y, LPCTSTR psz, int n)
{
    return ExtTextOut(x, y, 0, nullptr, psz, n < 0 ? 0 : UINT(n), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR psz, UINT n, LPINT lpDx)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    const QString& str = kvdc::lettersOf(psz ? psz : "", psz ? int(n) : 0);
    bool bUpdate = (p->st.nAlign & TA_UPDATECP) != 0;
    POINT ref = bUpdate ? p->st.ptCur : POINT {x, y};
    QPoint d = kvdc::toDev(p->st, ref.x, ref.y);
    if (p->pMeta)
        kvdc::metaText(p, x, y, nOptions, lpRect, psz ? psz : "", psz ? int(n) : 0,
                       kvdc::textBoundsAt(p, d, str, lpDx));
    QRect rc;
    if (lpRect)
        rc = kvdc::devRect(p->st, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    double w = kvdc::drawTextAt(p, d, str, lpDx, (lpRect && (nOptions & ETO_OPAQUE)) ? &rc : nullptr,
                                (lpRect && (nOptions & ETO_CLIPPED)) ? &rc : nullptr);
    if (bUpdate) {
        int nAdvance = int(std::lround(w / std::fabs(kvdc::scaleX(p->st))));
        if ((p->st.nAlign & TA_CENTER) == TA_LEFT)
            p->st.ptCur.x += kvdc::scaleX(p->st) < 0 ? -nAdvance : nAdvance;
        else if ((p->st.nAlign & TA_CENTER) == TA_RIGHT)
            p->st.ptCur.x -= kvdc::scaleX(p->st) < 0 ? -nAdvance : nAdvance;
    }
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR psz, int n) const
{
    SIZE s {0, 0};
    GetTextExtentPoint32(psz, n, &s);
    return CSize(s);
}

BOOL CDC::GetTextExtentPoint32(LPCTSTR psz, int n, LPSIZE lpSize) const
{
    DCRec* p = recOf(this);
    if (!p || !lpSize)
        return FALSE;
    const kvdc::TextLayout& t = kvdc::layoutFor(p->st);
    const QString& str = kvdc::lettersOf(psz ? psz : "", psz ? std::max(0, n) : 0);
    double w = kvdc::advanceOf(t, str);
    double h = t.dAscent + t.dDescent;
    lpSize->cx = int(std::lround(std::fabs(std::ceil(w) / kvdc::scaleX(p->st))));
    lpSize->cy = int(std::lround(std::fabs(std::ceil(h) / kvdc::scaleY(p->st))));
    return TRUE;
}

bool TextMeasureKey::operator==(const TextMeasureKey& o) const
{
    return bFont == o.bFont && dScaleX == o.dScaleX && dScaleY == o.dScaleY
           && (!bFont || std::memcmp(&lf, &o.lf, sizeof(LOGFONT)) == 0);
}

// The same parts layoutFor tells its fonts apart by.
TextMeasureKey CDC::GetTextMeasureKey() const
{
    TextMeasureKey key;
    if (DCRec* p = recOf(this)) {
        key.bFont = p->st.pFont != nullptr;
        if (key.bFont)
            key.lf = p->st.pFont->lf;
        key.dScaleX = kvdc::scaleX(p->st);
        key.dScaleY = kvdc::scaleY(p->st);
    }
    return key;
}

TextMeasureKey CDC::GetTextMeasureKey(const LOGFONT& lfSelected) const
{
    TextMeasureKey key = GetTextMeasureKey();
    key.bFont = true;
    // As CreateFontIndirect keeps the description.
    key.lf = lfSelected;
    key.lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return key;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    DCRec* p = recOf(this);
    if (!p || !tm)
        return FALSE;
    kvdc::TextLayout t = kvdc::layoutFor(p->st);
    double sy = std::fabs(kvdc::scaleY(p->st)), sx = std::fabs(kvdc::scaleX(p->st));
    auto ly = [&](double v) { return LONG(std::lround(std::ceil(v) / sy)); };
    auto lx = [&](double v) { return LONG(std::lround(std::ceil(v) / sx)); };
    *tm = TEXTMETRIC {};
    tm->tmAscent = ly(t.dAscent);
    tm->tmDescent = ly(t.dDescent);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - ly(t.font.pixelSize()));
    tm->tmExternalLeading = std::max<LONG>(0, ly(t.fm.leading()));
    tm->tmAveCharWidth = lx(t.fm.averageCharWidth());
    tm->tmMaxCharWidth = lx(t.fm.maxWidth());
    tm->tmWeight = p->st.pFont && p->st.pFont->lf.lfWeight ? p->st.pFont->lf.lfWeight : FW_NORMAL;
    tm->tmItalic = t.font.italic();
    tm->tmUnderlined = t.font.underline();
    tm->tmStruckOut = t.font.strikeOut();
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmDigitizedAspectX = p->nDpiX;
    tm->tmDigitizedAspectY = p->nDpiY;
    tm->tmPitchAndFamily = p->st.pFont ? p->st.pFont->lf.lfPitchAndFamily : 0;
    return TRUE;
}

int CDC::GetTextFace(int nCount, LPTSTR psz) const
{
    DCRec* p = recOf(this);
    if (!p || !psz || nCount <= 0)
        return 0;
    const char* face = p->st.pFont ? p->st.pFont->lf.lfFaceName : "";
    std::strncpy(psz, face, size_t(nCount - 1));
    psz[nCount - 1] = 0;
    return int(std::strlen(psz));
}

namespace kvdc {
namespace {
// DrawText's prefix rule: "&x" underlines x (shown as plain x here) and
// "&&" is one ampersand.
QString stripPrefix(const QString& s)
{
    QString r;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
        }
        r.append(s[i]);
    }
    return r;
}

QStringList wrapLines(const QString& text, UINT nFormat, const QFontMetricsF& fm, double dWidth)
{
    QStringList out;
    QStringList paras = nFormat & DT_SINGLELINE ? QStringList {QString(text).replace('\n', ' ').remove('\r')}
                                                : QString(text).remove('\r').split('\n');
    for (const QString& para : paras) {
        if (!(nFormat & DT_WORDBREAK) || (nFormat & DT_SINGLELINE)) {
            out.append(para);
            continue;
        }
        QString line;
        for (const QString& word : para.split(' ')) {
            QString cand = line.isEmpty() ? word : line + ' ' + word;
            if (!line.isEmpty() && fm.horizontalAdvance(cand) > dWidth) {
                out.append(line);
                line = word;
            } else {
                line = cand;
            }
        }
        out.append(line);
    }
    return out;
}
} // namespace
} // namespace kvdc

int CDC::DrawText(LPCTSTR psz, int n, LPRECT lpRect, UINT nFormat)
{
    DCRec* p = recOf(this);
    if (!p || !lpRect || !psz)
        return 0;
    if (n < 0)
        n = int(std::strlen(psz));
    QString text = kvdc::toQString(psz, n);
    if (nFormat & DT_EXPANDTABS)
        text.replace('\t', "        ");
    if (!(nFormat & DT_NOPREFIX))
        text = kvdc::stripPrefix(text);
    kvdc::TextLayout t = kvdc::layoutFor(p->st);
    QRect rc = kvdc::devRect(p->st, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    rc.setSize(rc.size() + QSize(1, 1) - QSize(1, 1));
    QRect box(rc.left(), rc.top(), rc.width() + 1 - 1, rc.height());
    QStringList lines = kvdc::wrapLines(text, nFormat, t.fm, double(rc.width()));
    if ((nFormat & DT_END_ELLIPSIS) && (nFormat & DT_SINGLELINE) && !lines.isEmpty())
        lines[0] = t.fm.elidedText(lines[0], Qt::ElideRight, rc.width());
    double dLine = std::ceil(t.dAscent + t.dDescent);
    double dHeight = dLine * lines.size();
    double dMaxWidth = 0;
    for (const QString& l : lines)
        dMaxWidth = std::max(dMaxWidth, t.fm.horizontalAdvance(l));
    int nLogHeight = int(std::lround(dHeight / std::fabs(kvdc::scaleY(p->st))));
    if (nFormat & DT_CALCRECT) {
        QPoint br(rc.left() + int(std::ceil(dMaxWidth)), rc.top() + int(dHeight));
        QPoint lbr = kvdc::toLog(p->st, br.x(), br.y());
        if (!(nFormat & DT_WORDBREAK) || lines.size() > 0)
            lpRect->right = lbr.x();
        lpRect->bottom = lbr.y();
        return nLogHeight;
    }
    double y = rc.top();
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            y = rc.top() + (rc.height() - dLine) / 2;
        else if (nFormat & DT_BOTTOM)
            y = rc.top() + rc.height() - dLine;
    }
    const DCState& s = p->st;
    kvdc::withPainter(p, [&](QPainter& g) {
        if (!(nFormat & DT_NOCLIP))
            g.setClipRect(box, g.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        g.setFont(t.font);
        double yy = y;
        for (const QString& l : lines) {
            double w = t.fm.horizontalAdvance(l);
            double x = rc.left();
            if (nFormat & DT_CENTER)
                x = rc.left() + (rc.width() - w) / 2;
            else if (nFormat & DT_RIGHT)
                x = rc.left() + rc.width() - w;
            if (s.nBkMode == OPAQUE)
                g.fillRect(QRectF(x, yy, w, dLine), kvdc::qcolor(s.crBk));
            g.setPen(kvdc::qcolor(s.crText));
            g.drawText(QPointF(x, yy + t.dAscent), l);
            yy += dLine;
        }
    });
    return nLogHeight;
}

// ---- bitmaps ----

namespace kvdc {
namespace {
QRgb patternAt(DCRec* p, int x, int y, const QImage& pat)
{
    GdiObj* b = p->st.pBrush;
    if (!b || b->nBrushStyle == BS_NULL)
        return 0;
    if (b->nBrushStyle == BS_SOLID)
        return rgbOf(b->color);
    return pat.pixel(x & 7, y & 7);
}

QImage patternImage(DCRec* p)
{
    GdiObj* b = p->st.pBrush;
    if (!b || b->nBrushStyle == BS_SOLID || b->nBrushStyle == BS_NULL)
        return QImage();
    QImage pat(8, 8, QImage::Format_ARGB32);
    pat.fill(rgbOf(p->st.crBk) | 0xFF000000u);
    QPainter g(&pat);
    g.fillRect(pat.rect(), qbrushOf(p->st, b));
    return pat;
}

// Transfers src (already at the destination size) onto the DC at device
// rectangle dst under a block raster operation.
void blitImage(DCRec* p, const QRect& dst, const QImage& src, DWORD dwRop)
{
    DrawnGuard drawnGuard {p};
    QImage* img = surfaceOf(p);
    if (!img) {
        // A printer or picture takes the plain copy of the picture.
        withPainter(p, [&](QPainter& g) {
            if (dwRop == SRCCOPY || ropUsesSource(dwRop))
                g.drawImage(dst, src);
        });
        return;
    }
    if (dwRop == SRCCOPY && !p->pPainter) {
        withPainter(p, [&](QPainter& g) {
            g.setCompositionMode(QPainter::CompositionMode_Source);
            g.drawImage(dst.topLeft(), src);
        });
        return;
    }
    bool bAny = false;
    QRegion clip = effectiveClip(p, bAny);
    QImage pat = patternImage(p);
    QRect r = dst & img->rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img->scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            if (bAny && !clip.contains(QPoint(x, y)))
                continue;
            QRgb s = src.isNull() ? 0 : src.pixel(x - dst.left(), y - dst.top());
            row[x] = 0xFF000000u | applyRop3(dwRop, packed(patternAt(p, x, y, pat)), packed(s), packed(row[x]));
        }
    }
}

QImage sourceImage(CDC* pSrc, int x, int y, int w, int h, QRect* pDevRect)
{
    DCRec* q = pSrc ? dcOf(pSrc->m_hDC) : nullptr;
    QImage* img = q ? surfaceOf(q) : nullptr;
    if (!img)
        return QImage();
    QRect r = devRect(q->st, x, y, x + w, y + h);
    r.setSize(QSize(std::abs(int(std::lround(lenToDev(q->st, w)))), std::abs(int(std::lround(lenToDevY(q->st, h))))));
    if (pDevRect)
        *pDevRect = r;
    QImage out(r.size(), QImage::Format_ARGB32);
    out.fill(0xFF000000u);
    QPainter g(&out);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(QPoint(0, 0), *img, r);
    return out;
}

QRect destRect(DCRec* p, int x, int y, int w, int h, bool* pFlipX, bool* pFlipY)
{
    QPoint a = toDev(p->st, x, y), b = toDev(p->st, x + w, y + h);
    *pFlipX = b.x() < a.x();
    *pFlipY = b.y() < a.y();
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}
} // namespace
} // namespace kvdc

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    bool bFx = false, bFy = false;
    QRect dst = kvdc::destRect(p, x, y, w, h, &bFx, &bFy);
    QImage src;
    if (kvdc::ropUsesSource(dwRop)) {
        src = kvdc::sourceImage(pSrcDC, xSrc, ySrc, w, h, nullptr);
        if (src.isNull())
            return FALSE;
        if (src.size() != dst.size())
            src = src.scaled(dst.size());
    }
    if (p->pMeta)
        kvdc::metaImage(p, RECT {x, y, x + w, y + h}, src, dwRop);
    kvdc::blitImage(p, dst, src, dwRop);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* pSrcDC, int xSrc, int ySrc, int wSrc, int hSrc, DWORD dwRop)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    bool bFx = false, bFy = false;
    QRect dst = kvdc::destRect(p, x, y, w, h, &bFx, &bFy);
    QImage src;
    if (kvdc::ropUsesSource(dwRop)) {
        src = kvdc::sourceImage(pSrcDC, std::min(xSrc, xSrc + wSrc), std::min(ySrc, ySrc + hSrc), std::abs(wSrc),
                                std::abs(hSrc), nullptr);
        if (src.isNull())
            return FALSE;
        // Extents running opposite ways on the two devices mirror the
        // picture; a metric mapping of the source runs its rows upwards.
        bool bSx = wSrc < 0, bSy = hSrc < 0;
        if (DCRec* q = pSrcDC ? kvdc::dcOf(pSrcDC->m_hDC) : nullptr) {
            const QPoint a = kvdc::toDev(q->st, xSrc, ySrc), b = kvdc::toDev(q->st, xSrc + wSrc, ySrc + hSrc);
            bSx = b.x() < a.x();
            bSy = b.y() < a.y();
        }
        bool bMx = bFx != bSx, bMy = bFy != bSy;
        if (bMx || bMy)
            src = src.mirrored(bMx, bMy);
        if (p->pMeta)
            kvdc::metaImage(p, RECT {x, y, x + w, y + h}, src.mirrored(bFx, bFy), dwRop);
        src = src.scaled(dst.size(), Qt::IgnoreAspectRatio,
                         GetStretchBltMode() == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
    } else if (p->pMeta) {
        kvdc::metaPatBlt(p, RECT {x, y, x + w, y + h}, dwRop);
    }
    kvdc::blitImage(p, dst, src, dwRop);
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD dwRop)
{
    DCRec* p = recOf(this);
    if (!p)
        return FALSE;
    bool bFx = false, bFy = false;
    QRect dst = kvdc::destRect(p, x, y, w, h, &bFx, &bFy);
    if (p->pMeta)
        kvdc::metaPatBlt(p, RECT {x, y, x + w, y + h}, dwRop);
    if (!kvdc::surfaceOf(p)) {
        if (dwRop == PATCOPY || dwRop == BLACKNESS || dwRop == WHITENESS) {
            QBrush b = dwRop == PATCOPY ? kvdc::qbrushOf(p->st, p->st.pBrush)
                                        : QBrush(dwRop == BLACKNESS ? Qt::black : Qt::white);
            kvdc::withPainter(p, [&](QPainter& g) { g.fillRect(dst, b); });
        }
        return TRUE;
    }
    kvdc::patRect(p, dst, dwRop);
    return TRUE;
}


int CDC::StretchDIBits(int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* lpBits,
                       const BITMAPINFO* lpBitsInfo, UINT, DWORD dwRop)
{
    DCRec* p = recOf(this);
    if (!p)
        return 0;
    QImage dib = kvdc::imageFromDIB(lpBits, lpBitsInfo);
    if (dib.isNull())
        return 0;
    // Source coordinates of a bottom-up DIB count from its bottom row.
    int ht = dib.height();
    int yTop = lpBitsInfo->bmiHeader.biHeight > 0 ? ht - (ySrc + hSrc) : ySrc;
    QImage src = dib.copy(QRect(xSrc, yTop, wSrc, hSrc));
    bool bFx = false, bFy = false;
    QRect dst = kvdc::destRect(p, x, y, w, h, &bFx, &bFy);
    if (p->pMeta)
        kvdc::metaImage(p, RECT {x, y, x + w, y + h}, src, dwRop);
    if (bFx || bFy)
        src = src.mirrored(bFx, bFy);
    src = src.scaled(dst.size(), Qt::IgnoreAspectRatio,
                     GetStretchBltMode() == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
    kvdc::blitImage(p, dst, src, dwRop);
    return hSrc;
}

// ---- printing steps ----

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO di {sizeof(DOCINFO), lpszDocName, nullptr, nullptr, 0};
    return StartDoc(&di);
}

int CDC::StartDoc(DOCINFO* lpDocInfo)
{
    DCRec* p = recOf(this);
    if (!p || !p->hooks.startDoc)
        return SP_ERROR;
    return p->hooks.startDoc(lpDocInfo ? lpDocInfo->lpszDocName : nullptr, lpDocInfo ? lpDocInfo->lpszOutput : nullptr);
}

int CDC::StartPage()
{
    DCRec* p = recOf(this);
    if (!p || !p->hooks.startPage)
        return SP_ERROR;
    if (p->pfnAbort && !p->pfnAbort(m_hDC, 0))
        return SP_APPABORT;
    return p->hooks.startPage();
}

int CDC::EndPage()
{
    DCRec* p = recOf(this);
    if (!p || !p->hooks.endPage)
        return SP_ERROR;
    if (p->pfnAbort && !p->pfnAbort(m_hDC, 0))
        return SP_APPABORT;
    return p->hooks.endPage();
}

int CDC::EndDoc()
{
    DCRec* p = recOf(this);
    return p && p->hooks.endDoc ? p->hooks.endDoc() : SP_ERROR;
}

int CDC::AbortDoc()
{
    DCRec* p = recOf(this);
    return p && p->hooks.abortDoc ? p->hooks.abortDoc() : SP_ERROR;
}

int CDC::SetAbortProc(BOOL (*lpfn)(HDC, int))
{
    DCRec* p = recOf(this);
    if (!p)
        return SP_ERROR;
    p->pfnAbort = lpfn;
    return 1;
}

// ---- window DCs ----

CPaintDC::CPaintDC(CWnd* pWnd)
{
    m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC) {
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}

CClientDC::CClientDC(CWnd* pWnd)
{
    m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd)
{
    m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}
