// How long the user waits where the program does much work: drawing the plan
// (full pass, recording its display cache, replaying it, a rubber-band step),
// single lines drawn one call each,
// cached settings lookups, and saving and opening a project file. Each figure
// stands beside an anchor, a plain program doing the same work in the same
// run, and the ratio of the two. Work that stays in memory (the plan, lines,
// lookups) is timed on this thread's processor time, so that other programs
// on a shared machine weigh less; saving and opening take the clock's time,
// disk included. The plan is zoomed to show every object, so that a full
// pass draws all of them. Run by hand, never in CI:
//
//     cmake --build --preset default --target bench_speed
//     QT_QPA_PLATFORM=offscreen build/default/bench_speed
//
// A developer tool: it uses Qt directly for its anchors.
#include "app/KapApp.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "commands/RCmdCopy.h"
#include "core/RArc.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "designlink/TrussMarks.h"
#include "drawing/RLine.h"
#include "drawing/RText.h"
#include "kapdxf/ProfileExports.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/DesignNameLists.h"
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxScenario.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinResource.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/Folders.h"
#include "runtime/StaticInit.h"
#include "runtime/ZipFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussRemovalBurst.h"
#include "trussdata/TrussType.h"
#include "trussedit/RDesignLinks.h"
#include "trussedit/RListForm.h"
#include "platform/breldraw2d/BrelDraw2D.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/tests/ViewTestSupport.h"
#include "drawing/RShowMode.h"
#include "app/KapChildFrame.h"
#include "app/KapMDIChildFrame.h"
#include "platform/gl/GL.h"
#include "project/RLightSettings.h"
#include "view3d/R3DView.h"
#include "view3d/tests/GLRecorder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// The program's own application object, with its static objects in the
// order of its entry point: its settings (the OpenGL 2D path among them,
// on by default) are what the figures run under.
CGStaticObjects g_staticsBeforeApp(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
CKapApp theBenchApp;
CGStaticObjects g_staticsAfterApp(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);

namespace
{

using Clock = std::chrono::steady_clock;

// The best of a few runs, in seconds: the least disturbed by the machine.
double dBest(int nRuns, const std::function<void()>& fRun)
{
    double dMin = 1e30;
    for (int i = 0; i < nRuns; ++i)
    {
        const auto t0 = Clock::now();
        fRun();
        dMin = std::min(dMin, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return dMin;
}

// The same on the processor time of this thread: on a machine shared with
// other work, time spent waiting for a processor would swamp the ratio of
// two pieces of work that never wait for anything else.
double dThreadSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec + ts.tv_nsec * 1e-9;
}

double dBestOnProcessor(int nRuns, const std::function<void()>& fRun)
{
    double dMin = 1e30;
    for (int i = 0; i < nRuns; ++i)
    {
        const double t0 = dThreadSeconds();
        fRun();
        dMin = std::min(dMin, dThreadSeconds() - t0);
    }
    return dMin;
}

void vFigure(const char* pszWhat, double dSeconds, const char* pszAnchor, double dAnchor)
{
    std::printf("%-44s %10.3f ms   %-36s %10.3f ms   ratio %6.2f\n", pszWhat, dSeconds * 1e3, pszAnchor,
                dAnchor * 1e3, dAnchor > 0 ? dSeconds / dAnchor : 0.0);
}

// One figure's times over the sizes of a series, for the slope fitted over
// all of them: the least-squares line through the logarithms of size and
// time, whose slope is 1 where the work grows as the size does and 2 where
// it grows as its square. The slopes between neighbouring sizes swing with
// the machine; the fit weighs every size.
class CSlopeSeries
{
public:
    explicit CSlopeSeries(const char* pszWhat) : m_strWhat(pszWhat) {}
    void vAdd(int nSize, double dSeconds)
    {
        if (nSize > 0 && dSeconds > 0)
            m_aPoints.emplace_back(nSize, dSeconds);
    }
    void vPrintFit() const
    {
        if (m_aPoints.size() < 2)
            return;
        double dX = 0, dY = 0;
        for (const auto& [nSize, dSeconds] : m_aPoints)
        {
            dX += std::log(double(nSize));
            dY += std::log(dSeconds);
        }
        dX /= double(m_aPoints.size());
        dY /= double(m_aPoints.size());
        double dXY = 0, dXX = 0;
        std::string strSizes;
        for (const auto& [nSize, dSeconds] : m_aPoints)
        {
            const double x = std::log(double(nSize)) - dX;
            dXY += x * (std::log(dSeconds) - dY);
            dXX += x * x;
            strSizes += (strSizes.empty() ? "" : ", ") + std::to_string(nSize);
        }
        if (dXX > 0)
            std::printf("(slope of %s fitted over %s: %.2f)\n", m_strWhat.c_str(), strSizes.c_str(), dXY / dXX);
    }

private:
    std::string m_strWhat;
    std::vector<std::pair<int, double>> m_aPoints;
};

// A checksum of bytes (FNV-1a), printed so that a change meant to make the
// program quicker can be shown to leave its pictures and files as they were.
uint32_t nChecksum(const void* pData, size_t nBytes, uint32_t nHash = 2166136261u)
{
    const auto* p = static_cast<const unsigned char*>(pData);
    for (size_t i = 0; i < nBytes; ++i)
        nHash = (nHash ^ p[i]) * 16777619u;
    return nHash;
}

// The pixels of a window's client area as its DC gives them.
uint32_t nPictureChecksum(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    CClientDC dc(pWnd);
    uint32_t nHash = 2166136261u;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
        {
            const COLORREF cr = dc.GetPixel(x, y);
            nHash = nChecksum(&cr, sizeof(cr), nHash);
        }
    return nHash;
}

// The pixels of a window's client area as an image.
QImage imageOf(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    QImage image(std::max(1, rc.Width()), std::max(1, rc.Height()), QImage::Format_RGB32);
    CClientDC dc(pWnd);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const COLORREF cr = dc.GetPixel(x, y);
            image.setPixel(x, y, qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
        }
    return image;
}

// The pixels two pictures of one size differ in.
size_t nDifferingPixels(const QImage& a, const QImage& b)
{
    size_t n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// The pixels of a window's client area that are not the background white.
size_t nInkedPixels(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    CClientDC dc(pWnd);
    size_t n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    return n;
}

size_t nInkedPixels(const QImage& image)
{
    size_t n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
    return n;
}

// --- The plan --------------------------------------------------------------

// A plan of lines, arcs and texts in equal parts, spread over a square.
void vFillPlan(CKapDoc* pDoc, int nObjects)
{
    CObList* pList = pDoc->pGetDrawingList(0);
    const int nSide = std::max(1, (int)std::sqrt((double)nObjects));
    for (int i = 0; i < nObjects; ++i)
    {
        const double x = (i % nSide) * 300.0, y = (i / nSide) * 300.0;
        CRObject* pObject = nullptr;
        switch (i % 3)
        {
        case 0: pObject = new CRLine(CGPoint(x, y), CGPoint(x + 250.0, y + 120.0)); break;
        case 1: pObject = new CRArc(CGPoint(x, y), CGPoint(x + 200.0, y), 150.0); break;
        default:
        {
            auto* pText = new CRText;
            pText->Pnt = CGPoint(x, y + 200.0);
            pText->strText = "T12";
            pObject = pText;
            break;
        }
        }
        pList->AddTail(pObject);
    }
}

void vEmptyPlan(CKapDoc* pDoc)
{
    CObList* pList = pDoc->pGetDrawingList(0);
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        delete pList->GetNext(pos);
    pList->RemoveAll();
}

// The plan window of the plan figures: large enough that the lines of a
// plan of 10 000 objects stand apart, so that the pictures held against
// each other show the objects and not a block of ink.
constexpr int knPlanWidth = 1200, knPlanHeight = 900;

struct SPlan
{
    CMainFrame* pMain = nullptr;
    CKapDoc* pDoc = nullptr;
    CKapView* pView = nullptr;
    // The view's mapping as the window opened with it.
    CRViewTransform startMapping;

    // A plan window of the given client size, or of a small child window.
    explicit SPlan(int nClientWidth = 0, int nClientHeight = 0)
    {
        pMain = new CMainFrame;
        pMain->Create(nullptr, "KapViewer");
        pMain->MoveWindow(0, 0, std::max(1000, nClientWidth + 100), std::max(760, nClientHeight + 200));
        theBenchApp.m_pMainWnd = pMain;
        pDoc = new CKapDoc;
        CRect rcFrame(0, 0, 400, 300);
        pView = DYNAMIC_DOWNCAST(CKapView, pOpenViewIn(new CMDIChildWnd, pMain, pDoc, RUNTIME_CLASS(CKapView), rcFrame));
        pView->transform.bScrollBars = 0;
        pView->OnUpdate(nullptr, 0, nullptr);
        if (nClientWidth > 0 && nClientHeight > 0)
        {
            // The frame grown by what its borders and caption take around
            // the view without scroll bars, once more where the window
            // system laid it out otherwise.
            for (int i = 0; i < 2; ++i)
            {
                CRect rcClient;
                pView->GetClientRect(&rcClient);
                rcFrame.right += nClientWidth - rcClient.Width();
                rcFrame.bottom += nClientHeight - rcClient.Height();
                pView->GetParentFrame()->MoveWindow(rcFrame);
                CKvTestDriver::PumpMessages();
            }
        }
        startMapping = pView->transform;
        // Display flag 44: drawing objects.
        pView->showMode.vSetFlag(44, 1);
    }
    // The plan zoomed to show every object, from the mapping the window
    // opened with: the measure of the extents draws at the view's mapping,
    // and a text's width in the plan's units follows its font's pixels at
    // that scale, so that a zoom from another plan's mapping frames the
    // same plan a fraction of a pixel apart.
    void vZoomFullFromStart()
    {
        pView->transform = startMapping;
        pView->vZoomFull(true);
    }
    ~SPlan()
    {
        vEmptyPlan(pDoc);
        theBenchApp.m_pMainWnd = nullptr;
        pMain->DestroyWindow();
        AfxPumpPendingMessages();
    }
    void vPaint()
    {
        pView->UpdateWindow();
        CKvTestDriver::PumpMessages();
    }
    void vFullPass(bool bRecord)
    {
        pView->bCache2D = bRecord ? 1 : 0;
        pView->vResetPointBufferAndCaches();
        pView->Invalidate(FALSE);
        vPaint();
    }
    void vReplay()
    {
        pView->Invalidate(FALSE);
        vPaint();
    }
};

// What the program's pass puts on the device, taken as it goes by: each
// primitive in the window's pixels with the pen, brush, font, alignment and
// colour it is drawn with, so that the plain loop can draw the very same.
struct SPrimitive
{
    enum EKind { LINE, POLYGON, ELLIPSE, RECTANGLE, ARC, TEXT } eKind = LINE;
    QPolygon aPnts;
    QRect rc;
    QPen pen;
    QBrush brush;
    QString strText;
    QFont font;
    UINT nAlign = 0;
    double dTurn = 0.0;
};

class CRecordingDevice : public CRDC
{
public:
    CRecordingDevice(CDC* pDC, std::vector<SPrimitive>& aPrims) : CRDC(pDC), m_aPrims(aPrims) {}

    CPoint MoveTo(int x, int y) override
    {
        m_ptCur = ptPixel(x, y);
        return CRDC::MoveTo(x, y);
    }
    int LineTo(int x, int y) override
    {
        SPrimitive p = primWithPen(SPrimitive::LINE);
        p.aPnts << m_ptCur << ptPixel(x, y);
        m_ptCur = p.aPnts[1];
        vAdd(std::move(p));
        return CRDC::LineTo(x, y);
    }
    int Polygon(const POINT* pPoints, int nCount) override
    {
        SPrimitive p = primWithPen(SPrimitive::POLYGON);
        for (int i = 0; i < nCount; ++i)
            p.aPnts << ptPixel(pPoints[i].x, pPoints[i].y);
        vAdd(std::move(p));
        return CRDC::Polygon(pPoints, nCount);
    }
    int Ellipse(int l, int t, int r, int b) override
    {
        vAddBox(SPrimitive::ELLIPSE, l, t, r, b);
        return CRDC::Ellipse(l, t, r, b);
    }
    int Rectangle(int l, int t, int r, int b) override
    {
        vAddBox(SPrimitive::RECTANGLE, l, t, r, b);
        return CRDC::Rectangle(l, t, r, b);
    }
    int Arc(int l, int t, int r, int b, int xStart, int yStart, int xEnd, int yEnd) override
    {
        vAddArc(l, t, r, b, xStart, yStart, xEnd, yEnd);
        return CRDC::Arc(l, t, r, b, xStart, yStart, xEnd, yEnd);
    }
    int ArcInRect(const RECT* pRect, int xStart, int yStart, int xEnd, int yEnd) override
    {
        if (pRect != nullptr)
            vAddArc(pRect->left, pRect->top, pRect->right, pRect->bottom, xStart, yStart, xEnd, yEnd);
        return CRDC::ArcInRect(pRect, xStart, yStart, xEnd, yEnd);
    }
    int TextOut(int x, int y, const CString& str) override
    {
        SPrimitive p;
        p.eKind = SPrimitive::TEXT;
        p.aPnts << ptPixel(x, y);
        p.strText = QString::fromLatin1((LPCTSTR)str);
        LOGFONT lf {};
        CFont* pFont = m_pDC->GetCurrentFont();
        if (pFont == nullptr || pFont->GetLogFont(&lf) == 0)
            lf.lfHeight = -13;
        p.font = fontOf(lf);
        // The text turns with the logical axes: where they are mirrored, a
        // positive escapement turns it clockwise on the screen.
        const bool bMirrored = (dScale(true) < 0) != (dScale(false) < 0);
        p.dTurn = bMirrored ? lf.lfEscapement / 10.0 : -lf.lfEscapement / 10.0;
        p.nAlign = m_pDC->GetTextAlign();
        p.pen = QPen(qColour(m_pDC->GetTextColor()));
        vAdd(std::move(p));
        return CRDC::TextOut(x, y, str);
    }

private:
    static QColor qColour(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }
    // Device pixels per logical unit across or down.
    double dScale(bool bAcross) const
    {
        POINT a {0, 0}, b {1000000, 1000000};
        m_pDC->LPtoDP(&a);
        m_pDC->LPtoDP(&b);
        return (bAcross ? b.x - a.x : b.y - a.y) / 1e6;
    }
    // The font as the device makes it of a description: the face, the
    // height in the window's pixels (a positive height is the cell, ascent
    // and descent, not the em), no smoothing.
    QFont fontOf(const LOGFONT& lf) const
    {
        QFont f;
        QString strFace = QString::fromLatin1(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
        if (strFace.isEmpty() || strFace == "MS Shell Dlg" || strFace == "System")
            strFace = "DejaVu Sans";
        f.setFamily(strFace);
        f.setStyleStrategy(QFont::NoAntialias);
        const double h = std::max(1.0, std::fabs((lf.lfHeight != 0 ? lf.lfHeight : -13) * dScale(false)));
        f.setPixelSize(int(std::lround(h)));
        if (lf.lfHeight > 0)
        {
            const QFontMetricsF fm(f);
            const double dCell = fm.ascent() + fm.descent();
            if (dCell > 0)
                f.setPixelSize(std::max(1, int(std::lround(h * h / dCell))));
        }
        if (lf.lfWeight != 0)
            f.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight, 1, 1000)));
        f.setItalic(lf.lfItalic != 0);
        f.setUnderline(lf.lfUnderline != 0);
        f.setStrikeOut(lf.lfStrikeOut != 0);
        return f;
    }
    QPoint ptPixel(int x, int y) const
    {
        POINT p {x, y};
        m_pDC->LPtoDP(&p);
        return QPoint(p.x, p.y);
    }
    // A box's pixels without its last row and column, as GDI fills and
    // strokes boxes.
    QRect rcPixels(int l, int t, int r, int b) const
    {
        const QPoint p = ptPixel(l, t), q = ptPixel(r, b);
        return QRect(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                     QPoint(std::max(p.x(), q.x()) - 1, std::max(p.y(), q.y()) - 1));
    }
    // The selected pen: one pixel wide and without its last pixel, as the
    // device draws a thin pen; no pen at all for the null style.
    SPrimitive primWithPen(SPrimitive::EKind eKind) const
    {
        SPrimitive p;
        p.eKind = eKind;
        LOGPEN lp {};
        CPen* pPen = m_pDC->GetCurrentPen();
        if (pPen == nullptr || pPen->GetObject(sizeof(LOGPEN), &lp) == 0 || (lp.lopnStyle & 0xF) == PS_NULL)
            p.pen = QPen(Qt::NoPen);
        else
        {
            p.pen = QPen(qColour(lp.lopnColor), lp.lopnWidth.x > 1 ? lp.lopnWidth.x : 0);
            p.pen.setCapStyle(lp.lopnWidth.x > 1 ? Qt::RoundCap : Qt::FlatCap);
        }
        LOGBRUSH lb {};
        CBrush* pBrush = m_pDC->GetCurrentBrush();
        if (eKind != SPrimitive::LINE && eKind != SPrimitive::ARC && pBrush != nullptr &&
            pBrush->GetObject(sizeof(LOGBRUSH), &lb) != 0 && lb.lbStyle != BS_NULL)
            p.brush = QBrush(qColour(lb.lbColor));
        return p;
    }
    void vAddBox(SPrimitive::EKind eKind, int l, int t, int r, int b)
    {
        SPrimitive p = primWithPen(eKind);
        p.rc = rcPixels(l, t, r, b);
        vAdd(std::move(p));
    }
    void vAddArc(int l, int t, int r, int b, int xStart, int yStart, int xEnd, int yEnd)
    {
        SPrimitive p = primWithPen(SPrimitive::ARC);
        p.rc = rcPixels(l, t, r, b);
        p.aPnts << ptPixel(xStart, yStart) << ptPixel(xEnd, yEnd);
        vAdd(std::move(p));
    }
    void vAdd(SPrimitive&& p) { m_aPrims.push_back(std::move(p)); }

    std::vector<SPrimitive>& m_aPrims;
    QPoint m_ptCur;
};

// The primitives of one full pass of the view, as the program draws them.
std::vector<SPrimitive> aRecordPass(CKapView* pView)
{
    std::vector<SPrimitive> aPrims;
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc, nullptr);
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    dc.DPtoLP(&rcClient);
    const BOOL bCache = pView->bCache2D;
    pView->bCache2D = 0;
    pView->vResetPointBufferAndCaches();
    {
        CRDrawContext context(new CRecordingDevice(&dc, aPrims), pView, CRDrawContext::OUTPUT_SCREEN);
        pView->vDrawLayerPasses(&dc, &context, rcClient);
    }
    pView->bCache2D = bCache;
    return aPrims;
}

// The angle of a point on an ellipse as Qt counts it, counter-clockwise
// on the screen from three o'clock.
double dEllipseDegrees(const QRectF& r, QPointF pt)
{
    const double rx = r.width() / 2, ry = r.height() / 2;
    if (rx <= 0 || ry <= 0)
        return 0;
    return std::atan2(-(pt.y() - r.center().y()) * rx, (pt.x() - r.center().x()) * ry) * 180.0 / M_PI;
}

// The same primitives in the same window size, drawn by a plain QPainter
// loop. The anchor is fair only when it draws what the program draws: its
// image is left in *pImage, to be held against the view's picture.
double dPlainPainter(CKapView* pView, QImage* pImage)
{
    CRect rc;
    pView->GetClientRect(&rc);
    QImage& image = *pImage;
    image = QImage(std::max(1, rc.Width()), std::max(1, rc.Height()), QImage::Format_RGB32);
    const std::vector<SPrimitive> aPrims = aRecordPass(pView);
    return dBestOnProcessor(5, [&] {
        QPainter g(&image);
        g.fillRect(image.rect(), Qt::white);
        for (const SPrimitive& p : aPrims)
        {
            g.setPen(p.pen);
            switch (p.eKind)
            {
            case SPrimitive::LINE: g.drawLine(p.aPnts[0], p.aPnts[1]); break;
            case SPrimitive::POLYGON:
                g.setBrush(p.brush);
                g.drawPolygon(p.aPnts);
                break;
            case SPrimitive::ELLIPSE:
                g.setBrush(p.brush);
                g.drawEllipse(p.rc);
                break;
            case SPrimitive::RECTANGLE:
                g.setBrush(p.brush);
                g.drawRect(p.rc);
                break;
            case SPrimitive::ARC:
            {
                // Counter-clockwise from the start to the end, as the
                // device's default arc direction runs, on the ellipse inside
                // the box's last row and column, as GDI leaves them out.
                const QRectF r(p.rc.left(), p.rc.top(), p.rc.width() - 1 + 1e-9, p.rc.height() - 1 + 1e-9);
                const double dFrom = dEllipseDegrees(r, p.aPnts[0]);
                double dSpan = std::fmod(dEllipseDegrees(r, p.aPnts[1]) - dFrom + 720.0, 360.0);
                if (dSpan == 0.0)
                    dSpan = 360.0;
                QPainterPath path;
                path.arcMoveTo(r, dFrom);
                path.arcTo(r, dFrom, dSpan);
                g.drawPath(path);
                break;
            }
            case SPrimitive::TEXT:
            {
                // The reference point is the text's top left, its baseline or
                // its bottom, and its left, centre or right, as the device
                // aligns it.
                g.setFont(p.font);
                const QFontMetricsF fm(p.font);
                const double w = fm.horizontalAdvance(p.strText);
                const double x = (p.nAlign & TA_CENTER) == TA_CENTER ? -w / 2
                                 : (p.nAlign & TA_CENTER) == TA_RIGHT ? -w
                                                                       : 0.0;
                const double y = (p.nAlign & TA_BASELINE) == TA_BASELINE ? 0.0
                                 : (p.nAlign & TA_BASELINE) == TA_BOTTOM ? -fm.descent()
                                                                          : fm.ascent();
                g.save();
                g.translate(p.aPnts[0]);
                if (p.dTurn != 0.0)
                    g.rotate(p.dTurn);
                g.drawText(QPointF(x, y), p.strText);
                g.restore();
                break;
            }
            }
            g.setBrush(Qt::NoBrush);
        }
    });
}

// KV_BENCH_PICTURES=folder keeps a picture there as a PNG file, named for
// the plan, the OpenGL 2D path (on or off) and what drew it.
void vKeepPlanPicture(const QImage& image, int nObjects, const char* pszWhat)
{
    if (const char* pszFolder = std::getenv("KV_BENCH_PICTURES"))
        image.save(QString::fromStdString(std::string(pszFolder) + "/plan" + std::to_string(nObjects) +
                                          (theBenchApp.m_bUseOpenGL2D ? "-opengl-" : "-noopengl-") + pszWhat +
                                          ".png"));
}

void vPlanFigures(const std::vector<int>& aSizes)
{
    SPlan plan(knPlanWidth, knPlanHeight);
    CRect rcPlan;
    plan.pView->GetClientRect(&rcPlan);
    std::printf("\n2D plan (lines, arcs and texts in equal parts), OpenGL 2D %s, a window of %d x %d pixels\n",
                theBenchApp.m_bUseOpenGL2D ? "on (the program's default)" : "off", rcPlan.Width(), rcPlan.Height());
    CSlopeSeries fitRedraw("the redraw"), fitRecord("the recording"), fitReplay("the replay");
    for (int nObjects : aSizes)
    {
        vEmptyPlan(plan.pDoc);
        vFillPlan(plan.pDoc, nObjects);
        plan.vZoomFullFromStart();
        plan.vFullPass(false);
        const int nRuns = nObjects >= 100000 ? 4 : 6;
        QImage plain;
        const double dPlain = dPlainPainter(plan.pView, &plain);
        // Taken in turns, so that a busy moment of the machine falls on
        // both alike.
        double dRedraw = 1e30, dRecord = 1e30;
        for (int i = 0; i < nRuns; ++i)
        {
            dRedraw = std::min(dRedraw, dBestOnProcessor(1, [&] { plan.vFullPass(false); }));
            dRecord = std::min(dRecord, dBestOnProcessor(1, [&] { plan.vFullPass(true); }));
        }
        const double dReplay = dBestOnProcessor(nRuns, [&] { plan.vReplay(); });
        char sz[80];
        std::snprintf(sz, sizeof(sz), "full redraw, %d objects", nObjects);
        vFigure(sz, dRedraw, "plain QPainter loop", dPlain);
        std::snprintf(sz, sizeof(sz), "redraw recording the cache, %d", nObjects);
        vFigure(sz, dRecord, "full redraw without recording", dRedraw);
        std::snprintf(sz, sizeof(sz), "replay of the cache, %d", nObjects);
        vFigure(sz, dReplay, "plain QPainter loop", dPlain);
        fitRedraw.vAdd(nObjects, dRedraw);
        fitRecord.vAdd(nObjects, dRecord);
        fitReplay.vAdd(nObjects, dReplay);
        plan.vFullPass(false);
        const uint32_t nRedrawn = nPictureChecksum(plan.pView);
        const QImage redrawn = imageOf(plan.pView);
        // A fair anchor inks the pixels the program inks, within 1 %.
        const size_t nProgramInk = nInkedPixels(plan.pView), nPlainInk = nInkedPixels(plain);
        const double dInkDiff = nProgramInk > 0 ? std::fabs(double(nPlainInk) - double(nProgramInk)) / double(nProgramInk) : 1.0;
        std::printf("(inked pixels: program %zu, plain QPainter loop %zu, %.1f %% apart%s)\n", nProgramInk, nPlainInk,
                    dInkDiff * 100.0, dInkDiff <= 0.01 ? "" : ": THE ANCHOR DRAWS SOMETHING ELSE");
        vKeepPlanPicture(plain, nObjects, "plain");
        vKeepPlanPicture(redrawn, nObjects, "program");
        plan.vFullPass(true);
        const uint32_t nRecorded = nPictureChecksum(plan.pView);
        // Without an OpenGL context (no X server under the offscreen
        // platform) the view paints without its scene even with OpenGL 2D on.
        const bool bScene = plan.pView->pSceneObject->IsReady() != FALSE;
        plan.vReplay();
        const QImage replayed = imageOf(plan.pView);
        std::printf("(picture checksums: redraw %08x, recording %08x, replay %08x; %zu pixels of the replay differ "
                    "from the redraw%s)\n",
                    nRedrawn, nRecorded, nPictureChecksum(plan.pView), nDifferingPixels(redrawn, replayed),
                    theBenchApp.m_bUseOpenGL2D && !bScene ? "; NO OPENGL CONTEXT: THE SCENE DID NOT DRAW" : "");
        vKeepPlanPicture(replayed, nObjects, "replay");
    }
    fitRedraw.vPrintFit();
    fitRecord.vPrintFit();
    fitReplay.vPrintFit();

    // A rubber-band step: the mouse moves on the plan, the band is drawn
    // away in XOR and drawn again.
    auto dBandStep = [&] {
        CRect rc;
        plan.pView->GetClientRect(&rc);
        int i = 0;
        return dBestOnProcessor(3, [&] {
            for (int n = 0; n < 200; ++n, ++i)
            {
                const CPoint pt(rc.left + 50 + i % 300, rc.top + 40 + i % 200);
                plan.pView->OnMouseMove(0, pt);
                CClientDC dc(plan.pView);
                CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
                CPen* pOld = dc.SelectObject(&pen);
                const int nOldRop = dc.SetROP2(R2_XORPEN);
                for (int k = 0; k < 2; ++k)
                {
                    dc.MoveTo(rc.left + 10, rc.top + 10);
                    dc.LineTo(pt);
                }
                dc.SetROP2(nOldRop);
                dc.SelectObject(pOld);
            }
        }) / 200;
    };
    // Each move goes the program's own way: the view hands it to the frame's
    // command, which, with the view focused and active, shows the tip of the
    // object under the pointer in the status bar's info pane.
    plan.pView->SetFocus();
    const bool bTipPath = pGetActiveKapView() == plan.pView && CWnd::GetFocus() == plan.pView &&
                          plan.pMain->m_bIdle != 0 && plan.pMain->m_wndStatusBar.GetSafeHwnd() != nullptr &&
                          plan.pMain->m_wndStatusBar.bInfoVisible();
    // The first move after a redraw also builds the index of where the
    // point buffer's records lie; the walk over every record is the search
    // as it was without the index, taken in turns with it.
    plan.vFullPass(true);
    const double dFirst = dBestOnProcessor(1, [&] { plan.pView->OnMouseMove(0, CPoint(60, 50)); });
    double dFull = 1e30, dWalk = 1e30;
    for (int i = 0; i < 2; ++i)
    {
        dFull = std::min(dFull, dBandStep());
        CRPointBuffer::vSetWalkEveryRecord(true);
        dWalk = std::min(dWalk, dBandStep());
        CRPointBuffer::vSetWalkEveryRecord(false);
    }
    vEmptyPlan(plan.pDoc);
    plan.vFullPass(true);
    const double dEmpty = dBandStep();
    char szBand[80];
    const int nLargest = aSizes.empty() ? 0 : aSizes.back();
    std::snprintf(szBand, sizeof(szBand), "rubber-band step, %d objects", nLargest);
    vFigure(szBand, dFull, "the same on an empty plan", dEmpty);
    std::snprintf(szBand, sizeof(szBand), "(the same walking every record)");
    vFigure(szBand, dWalk, "the same on an empty plan", dEmpty);
    std::snprintf(szBand, sizeof(szBand), "first step after a redraw, %d", nLargest);
    vFigure(szBand, dFirst, "the same on an empty plan", dEmpty);
    if (!bTipPath)
        std::printf("(THE OBJECT TIP'S PATH DID NOT RUN: the view was not focused and active, or the frame has no "
                    "info pane)\n");
}

// --- The pointer on the plan through the program's input road --------------

// Moves of the mouse over a plan window of the program's own child frame,
// each handed to the toolkit as the window system hands one over, so that
// it goes the whole way a user's move goes: the toolkit's delivery, the
// platform's conversion to a window message, the view's handler, the
// running command's step (the selection command the frame starts in a plan)
// and the tip of the object under the pointer in the status bar's info
// pane. Hover: moves with no button down; band: moves with the left button
// held after a press on the plan, where the selection command draws its
// window band away and again at every move. Per move, best of three rounds
// of 200 moves; the same on an empty plan is the anchor.
void vAddHouseTrusses(CKapDoc* pDoc, int nTrusses);
void vBuildHouse(CKapDoc* pDoc, int nTrusses);

// KV_BENCH_DIRECT_HOUSES=1: the houses' trusses built alone and directly,
// as the figures of earlier runs were made, instead of through the import.
bool bDirectHouses()
{
    const char* psz = std::getenv("KV_BENCH_DIRECT_HOUSES");
    return psz != nullptr && *psz == '1';
}

struct SPointerFigures
{
    double dHover = 0.0, dBand = 0.0;
    CString strTip;            // the info pane after resting on the first truss
    bool bDelivered = true;    // every action reached the view
    bool bRestored = false;    // the band's pixels went back as they were
    bool bTipPath = false;
    CString strCommand;
};

SPointerFigures pointerFigures(int nObjects)
{
    SPointerFigures fig;
    auto* pMain = new CMainFrame;
    pMain->Create(nullptr, "KapViewer");
    pMain->MoveWindow(0, 0, 1000, 760);
    theBenchApp.m_pMainWnd = pMain;
    pMain->ShowWindow(SW_SHOW);
    auto* pDoc = new CKapDoc;
    CKapView* pView = pOpenPlanWindow(pMain, pDoc);
    pView->transform.bScrollBars = 0;
    pView->OnUpdate(nullptr, 0, nullptr);
    // Display flags 44 and 6: drawing objects and trusses.
    pView->showMode.vSetFlag(44, 1);
    pView->showMode.vSetFlag(6, 1);
    // The objects spread over the plan as for the redraw, and on the big
    // plan a row of trusses, whose tip the info pane shows (drawing objects
    // have none).
    vFillPlan(pDoc, nObjects);
    if (nObjects > 0)
        vAddHouseTrusses(pDoc, 16);
    pView->vZoomFull(true);
    pView->vResetPointBufferAndCaches();
    pView->Invalidate(FALSE);
    pView->UpdateWindow();
    CKvTestDriver::PumpMessages();
    pView->SetFocus();
    if (pGetActiveCommand() == nullptr)
        pMain->SendMessage(WM_COMMAND, 32771 /* Select */, 0);
    CKvTestDriver::PumpMessages();
    if (CRCommand* pCommand = pGetActiveCommand())
        fig.strCommand = pCommand->GetRuntimeClass()->m_lpszClassName;
    fig.bTipPath = pGetActiveKapView() == pView && CWnd::GetFocus() == pView && pMain->m_bIdle != 0 &&
                   pMain->m_wndStatusBar.GetSafeHwnd() != nullptr && pMain->m_wndStatusBar.bInfoVisible();
    CRect rc;
    pView->GetClientRect(&rc);
    const HWND hView = pView->GetSafeHwnd();
    auto ptMove = [&](int i) {
        return CPoint(rc.left + 40 + (i * 37) % std::max(1, rc.Width() - 80),
                      rc.top + 40 + (i * 23) % std::max(1, rc.Height() - 80));
    };
    auto dMoves = [&] {
        int i = 0;
        return dBestOnProcessor(3, [&] {
                   for (int n = 0; n < 200; ++n, ++i)
                       fig.bDelivered &= KvDeliverMouse(hView, ptMove(i), KV_MOUSE_MOVE);
               }) /
               200;
    };
    // The first truss runs from (600, 0) to (600, 6000): its middle.
    if (nObjects > 0)
    {
        // The view's own units, then its window's pixels.
        CPoint ptLine = pView->ptToDevice(CGPoint(600.0, 3000.0));
        CKapDC dc(FALSE);
        dc.LPtoDP(&ptLine);
        KvDeliverMouse(hView, CPoint(ptLine.x + 3, ptLine.y + 3), KV_MOUSE_MOVE);
        KvDeliverMouse(hView, ptLine, KV_MOUSE_MOVE);
        fig.strTip = pMain->m_wndStatusBar.GetPaneText(1);
    }
    fig.dHover = dMoves();
    // The band: pressed where the plan is empty (left of its square), so
    // that letting go there again selects nothing and the picture must come
    // back as it was.
    const CPoint ptPress(rc.left + 3, rc.top + rc.Height() / 2);
    KvDeliverMouse(hView, ptPress, KV_MOUSE_MOVE);
    CKvTestDriver::PumpMessages();
    const uint32_t nBefore = nPictureChecksum(pView);
    fig.bDelivered &= KvDeliverMouse(hView, ptPress, KV_MOUSE_PRESS);
    fig.dBand = dMoves();
    fig.bDelivered &= KvDeliverMouse(hView, ptPress, KV_MOUSE_MOVE);
    fig.bDelivered &= KvDeliverMouse(hView, ptPress, KV_MOUSE_RELEASE);
    pView->UpdateWindow();
    CKvTestDriver::PumpMessages();
    fig.bRestored = nPictureChecksum(pView) == nBefore;
    vDropCommands(*pMain);
    vEmptyPlan(pDoc);
    theBenchApp.m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
    return fig;
}

void vPointerFigures(int nObjects)
{
    std::printf("\nThe pointer on a plan, each move through the toolkit's input road, OpenGL 2D %s\n",
                theBenchApp.m_bUseOpenGL2D ? "on (the program's default)" : "off");
    // Taken in turns, so that a busy moment of the machine falls on both.
    SPointerFigures large, empty;
    large.dHover = large.dBand = empty.dHover = empty.dBand = 1e30;
    for (int i = 0; i < 2; ++i)
    {
        const SPointerFigures l = pointerFigures(nObjects), e = pointerFigures(0);
        large.dHover = std::min(large.dHover, l.dHover);
        large.dBand = std::min(large.dBand, l.dBand);
        empty.dHover = std::min(empty.dHover, e.dHover);
        empty.dBand = std::min(empty.dBand, e.dBand);
        large.strTip = l.strTip;
        large.strCommand = l.strCommand;
        large.bDelivered = l.bDelivered && e.bDelivered;
        large.bRestored = l.bRestored && e.bRestored;
        large.bTipPath = l.bTipPath && e.bTipPath;
    }
    char sz[80];
    std::snprintf(sz, sizeof(sz), "hover move, %d objects", nObjects);
    vFigure(sz, large.dHover, "the same on an empty plan", empty.dHover);
    std::snprintf(sz, sizeof(sz), "rubber-band move, %d objects", nObjects);
    vFigure(sz, large.dBand, "the same on an empty plan", empty.dBand);
    std::printf("(command %s; tip on the first truss \"%s\"; band's pixels %s%s%s)\n", (LPCTSTR)large.strCommand,
                (LPCTSTR)large.strTip, large.bRestored ? "restored" : "NOT RESTORED",
                large.bDelivered ? "" : "; SOME MOVES WERE NOT DELIVERED",
                large.bTipPath ? "" : "; THE OBJECT TIP'S PATH DID NOT RUN");
}

// --- Single lines -----------------------------------------------------------

void vPassesForProfiler(bool bRecord, int nObjects, bool bReplay = false)
{
    SPlan plan(knPlanWidth, knPlanHeight);
    vFillPlan(plan.pDoc, nObjects);
    plan.vZoomFullFromStart();
    plan.vFullPass(bRecord || bReplay);
    if (bReplay)
    {
        const double d = dBest(10, [&] { plan.vReplay(); });
        const double dProcessor = dBestOnProcessor(10, [&] { plan.vReplay(); });
        std::printf("replay, %d objects: best of ten %.3f ms, on the processor %.3f ms\n", nObjects, d * 1e3,
                    dProcessor * 1e3);
        return;
    }
    const double d = dBest(10, [&] { plan.vFullPass(bRecord); });
    const double dProcessor = dBestOnProcessor(10, [&] { plan.vFullPass(bRecord); });
    std::printf("%s, %d objects: best of ten %.3f ms, on the processor %.3f ms\n", bRecord ? "recording" : "redraw",
                nObjects, d * 1e3, dProcessor * 1e3);
}

// Short lines one call each, as texts' strokes and the plan's small figures
// come, on a memory DC beside QPainter::drawLine on an image of the size.
void vLineFigures()
{
    constexpr int nW = 1000, nH = 760, nLines = 200000;
    std::vector<QLine> aLines;
    aLines.reserve(nLines);
    for (int i = 0; i < nLines; ++i)
    {
        const int x = (i * 37) % nW, y = (i * 53) % nH;
        aLines.emplace_back(x, y, x + 6 + i % 9, y + 4 + i % 7);
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, nW, nH);
    CBitmap* pOld = dc.SelectObject(&bmp);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    const double dDC = dBestOnProcessor(5, [&] {
        dc.FillSolidRect(0, 0, nW, nH, RGB(255, 255, 255));
        for (const QLine& l : aLines)
        {
            dc.MoveTo(l.x1(), l.y1());
            dc.LineTo(l.x2(), l.y2());
        }
    });
    uint32_t nHash = 2166136261u;
    for (int y = 0; y < nH; ++y)
        for (int x = 0; x < nW; ++x)
        {
            const COLORREF cr = dc.GetPixel(x, y);
            nHash = nChecksum(&cr, sizeof(cr), nHash);
        }
    std::printf("(picture checksum %08x)\n", nHash);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOld);
    QImage image(nW, nH, QImage::Format_RGB32);
    const double dPlain = dBestOnProcessor(5, [&] {
        QPainter g(&image);
        g.fillRect(image.rect(), Qt::white);
        g.setPen(QPen(QColor(0, 0, 0), 0));
        for (const QLine& l : aLines)
            g.drawLine(l);
    });
    vFigure("200 000 short lines, MoveTo and LineTo", dDC, "QPainter::drawLine each", dPlain);
}

// --- Settings -----------------------------------------------------------------

// Lookups of a file of nSections sections of nKeys keys each; with several
// sections every call asks another one, as the program's readers of the
// design files do. The anchor is a hash map of the same keys, folded through
// a table and copied with memcpy: as cheap as the language allows.
void vLookupFigure(const std::string& strFolder, int nSections, int nKeys)
{
    const std::string strHost = strFolder + "/bench" + std::to_string(nSections) + ".ini";
    {
        std::ofstream out(strHost, std::ios::binary);
        out << "[Other]\r\nx=1\r\n";
        for (int s = 0; s < nSections; ++s)
        {
            out << "[Settings" << s << "]\r\n";
            for (int i = 0; i < nKeys; ++i)
                out << "SettingKey" << i << "=Value " << i << "\r\n";
        }
    }
    const CString strPath = CString("Z:") + CString(strHost.c_str());
    CString strWin = strPath;
    strWin.Replace('/', '\\');
    vProfileInitCalling(82);
    bSetProfileFlag(2, 1);
    bOpenProfile(strWin, 1, FALSE);
    // Each call another section (when there are several) and another key.
    std::vector<std::pair<std::string, std::string>> aAsked;
    const int nAsked = std::max(nSections * nKeys, 4096);
    for (int i = 0; i < nAsked; ++i)
        aAsked.emplace_back("settings" + std::to_string(i % nSections),
                            "settingkey" + std::to_string((i * 7919) % nKeys));
    const int nLookups = 200000;
    char szValue[64];
    size_t nSum = 0;
    const double dCache = dBestOnProcessor(3, [&] {
        for (int i = 0; i < nLookups; ++i)
        {
            const auto& [strSection, strKey] = aAsked[(size_t)i % aAsked.size()];
            nSum += GetPrivateProfileString_Cache(strSection.c_str(), strKey.c_str(), "", szValue, sizeof(szValue),
                                                  strWin);
        }
    });
    bCloseProfile(strWin);
    // The plain reader, its parse held by a read burst as the program's
    // readers of settings hold theirs: the section found by its name's
    // index, the key by a walk of that section.
    double dPlain = 0.0;
    {
        KvProfileReadBurst burst;
        dPlain = dBestOnProcessor(3, [&] {
            for (int i = 0; i < nLookups; ++i)
            {
                const auto& [strSection, strKey] = aAsked[(size_t)i % aAsked.size()];
                nSum += GetPrivateProfileString(strSection.c_str(), strKey.c_str(), "", szValue, sizeof(szValue),
                                                strWin);
            }
        });
    }

    unsigned char aFold[256];
    for (int c = 0; c < 256; ++c)
        aFold[c] = (unsigned char)(c >= 'A' && c <= 'Z' ? c + 32 : c);
    std::unordered_map<std::string, std::string> map;
    for (int s = 0; s < nSections; ++s)
        for (int i = 0; i < nKeys; ++i)
            map["settings" + std::to_string(s) + '\0' + "settingkey" + std::to_string(i)] = "Value " + std::to_string(i);
    std::string strFolded;
    const double dMap = dBestOnProcessor(3, [&] {
        for (int i = 0; i < nLookups; ++i)
        {
            const auto& [strSection, strKey] = aAsked[(size_t)i % aAsked.size()];
            strFolded.resize(strSection.size() + 1 + strKey.size());
            size_t n = 0;
            for (char c : strSection)
                strFolded[n++] = (char)aFold[(unsigned char)c];
            strFolded[n++] = '\0';
            for (char c : strKey)
                strFolded[n++] = (char)aFold[(unsigned char)c];
            const auto it = map.find(strFolded);
            if (it != map.end())
            {
                const size_t nCopy = std::min(it->second.size(), sizeof(szValue) - 1);
                std::memcpy(szValue, it->second.data(), nCopy);
                szValue[nCopy] = '\0';
                nSum += nCopy;
            }
        }
    });
    CString strWhat;
    strWhat.Format("cached lookups, %d section%s", nSections, nSections == 1 ? "" : "s");
    std::printf("%-44s %10.2f M/s   %-36s %10.2f M/s   ratio %6.2f\n", (LPCTSTR)strWhat, nLookups / dCache / 1e6,
                "hash map of the same keys", nLookups / dMap / 1e6, dCache / dMap);
    strWhat.Format("plain lookups in a burst, %d section%s", nSections, nSections == 1 ? "" : "s");
    std::printf("%-44s %10.2f M/s   %-36s %10.2f M/s   ratio %6.2f\n", (LPCTSTR)strWhat, nLookups / dPlain / 1e6,
                "hash map of the same keys", nLookups / dMap / 1e6, dPlain / dMap);
    if (nSum == 0)
        std::printf("(no value found)\n");
}

void vSettingsFigures(const std::string& strFolder)
{
    std::printf("\nSettings lookups (500 keys)\n");
    vLookupFigure(strFolder, 1, 500);
    vLookupFigure(strFolder, 50, 10);
    vLookupFigure(strFolder, 500, 1);
}

// --- Project files -------------------------------------------------------------

// The program's main window alone, as it stands while a project is opened.
struct SMainWindow
{
    CMainFrame* pMain = nullptr;

    SMainWindow()
    {
        vProfileInitCalling(82);
        // The program's start gives its thread object the thread it runs on.
        theBenchApp.m_nThreadID = GetCurrentThreadId();
        pMain = new CMainFrame;
        pMain->Create(nullptr, "KapViewer");
        theBenchApp.m_pMainWnd = pMain;
    }
    ~SMainWindow()
    {
        theBenchApp.m_pMainWnd = nullptr;
        pMain->DestroyWindow();
        AfxPumpPendingMessages();
    }
    SMainWindow(const SMainWindow&) = delete;
    SMainWindow& operator=(const SMainWindow&) = delete;
};

// The project of the figures: N lines side by side.
void vAddProjectLines(CKapDoc* pDoc, int nLines)
{
    // Objects join a document through its active view.
    for (int i = 0; i < nLines; ++i)
        (new CRLine(CGPoint(i * 10.0, 0), CGPoint(i * 10.0 + 5.0, 300.0)))->vAdd(pDoc);
}

void vProjectPackageFigure(CKapDoc& doc);

void vProjectFigures(int nLines)
{
    std::printf("\nProject files (%d lines)\n", nLines);
    ::CreateDirectory("C:\\bench", nullptr);
    const CString strProject = "C:\\bench\\Bench.kqp";
    SPlan plan;
    {
        CKapDoc& doc = *plan.pDoc;
        vAddProjectLines(&doc, nLines);
        BOOL bSaved = FALSE;
        const double dSave = dBest(3, [&] { bSaved = doc.CDocument::OnSaveDocument(strProject); });
        CFileStatus status;
        CFile::GetStatus(strProject, status);
        std::string strBytes;
        {
            CFile file;
            if (file.Open(strProject, CFile::modeRead))
            {
                strBytes.resize((size_t)file.GetLength());
                file.Read(strBytes.data(), (UINT)strBytes.size());
            }
        }
        std::printf("(%s, %lld bytes, checksum %08x)\n", bSaved ? "saved" : "NOT SAVED", (long long)status.m_size,
                    nChecksum(strBytes.data(), strBytes.size()));
        CGZipFile zip;
        zip.m_strBaseFolder = "C:\\bench";
        zip.m_arAdd.Add("*.kqp");
        zip.m_strArchive = "C:\\bench.zip";
        zip.m_bDeleteFirst = 1;
        zip.m_bRecurse = 0;
        const double dZip = dBest(3, [&] { zip.bZip(); });
        vFigure("save of the project file", dSave, "zip of its bytes", dZip);
        vProjectPackageFigure(doc);
    }
    // The user waits for the new document and its read; the old one goes
    // when its window closes, so its deletion is a figure of its own. The
    // program opens with its main window up and its profile cache started.
    SMainWindow window;
    ::CreateDirectory("C:\\unzipped", nullptr);
    BOOL bOpened = FALSE;
    int nUnzipped = 1;
    double dOpen = 1e30, dClose = 1e30, dUnzip = 1e30, dOpenCpu = 1e30, dUnzipCpu = 1e30;
    // Open and unzip take turns, so that both meet the same moments of a
    // shared machine; the best of several runs of each is shown.
    for (int i = 0; i < 7; ++i)
    {
        const double c0 = dThreadSeconds();
        const auto t0 = Clock::now();
        auto* pDoc = new CKapDoc;
        bOpened = pDoc->CDocument::OnOpenDocument(strProject);
        const auto t1 = Clock::now();
        const double c1 = dThreadSeconds();
        delete pDoc;
        const auto t2 = Clock::now();
        dOpen = std::min(dOpen, std::chrono::duration<double>(t1 - t0).count());
        dOpenCpu = std::min(dOpenCpu, c1 - c0);
        dClose = std::min(dClose, std::chrono::duration<double>(t2 - t1).count());
        const double c3 = dThreadSeconds();
        const auto t3 = Clock::now();
        nUnzipped = nUnzipArchive("C:\\bench.zip", "C:\\unzipped", 1);
        dUnzip = std::min(dUnzip, std::chrono::duration<double>(Clock::now() - t3).count());
        dUnzipCpu = std::min(dUnzipCpu, dThreadSeconds() - c3);
    }
    if (!bOpened)
        std::printf("(the open failed)\n");
    if (nUnzipped != 0)
        std::printf("(the unzip failed)\n");
    vFigure("open of the project file", dOpen, "unzip of the same", dUnzip);
    vFigure("(the same on the processor time)", dOpenCpu, "(unzip)", dUnzipCpu);
    std::printf("%-44s %10.3f ms\n", "(deleting the opened document)", dClose * 1e3);
}

// Twenty opens of a project of N lines and nothing else, for a profiler.
void vOpensForProfiler(int nLines)
{
    ::CreateDirectory("C:\\bench", nullptr);
    const CString strProject = "C:\\bench\\Bench.kqp";
    {
        SPlan plan;
        vAddProjectLines(plan.pDoc, nLines);
        if (!plan.pDoc->CDocument::OnSaveDocument(strProject))
            std::printf("(not saved)\n");
    }
    SMainWindow window;
    double dOpen = 1e30;
    for (int i = 0; i < 20; ++i)
    {
        const auto t0 = Clock::now();
        auto* pDoc = new CKapDoc;
        if (!pDoc->CDocument::OnOpenDocument(strProject))
            std::printf("(the open failed)\n");
        dOpen = std::min(dOpen, std::chrono::duration<double>(Clock::now() - t0).count());
        delete pDoc;
    }
    std::printf("open, %d lines: best of twenty %.3f ms\n", nLines, dOpen * 1e3);
}

// --- Design files of a house --------------------------------------------------

// A window of the project in the main frame, made, updated and activated
// as the framework opens one; the frame.
template <class TFrame>
TFrame* pOpenProjectFrame(TFrame* pFrame, CMainFrame* pMain, CKapDoc* pDoc, CRuntimeClass* pViewClass,
                          const char* pszTitle)
{
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pDoc;
    // A frame whose Create fails has deleted itself; a run without the
    // program's resources gets there, and says so instead of crashing.
    if (!pFrame->Create(nullptr, pszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700), pMain,
                        &context)) {
        std::fprintf(stderr, "bench_speed: the %s window could not be made (are the program's resources built?)\n",
                     pszTitle);
        std::exit(2);
    }
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    pFrame->ActivateFrame();
    CKvTestDriver::PumpMessages();
    return pFrame;
}

// A project window of the program's own child frame, its truss list beside
// the plan, in a main frame of its own.
struct SHouseWindow
{
    CMainFrame* pMain = nullptr;
    CKapDoc* pDoc = nullptr;
    CChildFrame* pFrame = nullptr;
    explicit SHouseWindow(const CString& strFolder)
    {
        pMain = new CMainFrame;
        pMain->Create(nullptr, "KapViewer");
        pMain->MoveWindow(0, 0, 1000, 760);
        theBenchApp.m_pMainWnd = pMain;
        pDoc = new CKapDoc;
        pDoc->SetPathName(strFolder + "\\house.kqp", FALSE);
        pFrame = pOpenProjectFrame(new CChildFrame, pMain, pDoc, RUNTIME_CLASS(CKapView), "Plan");
    }
    ~SHouseWindow()
    {
        pDoc->vSetModified(false);
        theBenchApp.m_pMainWnd = nullptr;
        pMain->DestroyWindow();
        AfxPumpPendingMessages();
    }
};


// A long house of N common trusses at 600 centres, eight of a mark, as the
// truss layout leaves them; each truss's design file is what the design
// program reads.
void vAddHouseTrusses(CKapDoc* pDoc, int nTrusses)
{
    for (int i = 0; i < nTrusses; ++i)
    {
        auto* p = new CRTruss(pDoc, nGetFlatTypeIndex(0, 0));
        CString strMark;
        strMark.Format("T%d", i / 8 + 1);
        p->m_strMark = p->m_strDesignName = strMark;
        p->m_Pnt[0] = CGPoint(600.0 * (i + 1), 0.0);
        p->m_Pnt[1] = CGPoint(600.0 * (i + 1), 6000.0);
        pDoc->pGetTrussAr()->Add(p);
    }
}

// A folder of the benchmark's own for one house, made when missing.
CString strBenchFolder(const char* pszFormat, int nTrusses)
{
    CString strFolder;
    strFolder.Format(pszFormat, nTrusses);
    ::CreateDirectory("C:\\bench", nullptr);
    ::CreateDirectory(strFolder, nullptr);
    return strFolder;
}

// The program writes and reads design files with its profile cache started.
void vStartProfileCache()
{
    vProfileInitCalling(82);
    theBenchApp.m_nThreadID = GetCurrentThreadId();
}

// The bytes put in place of a file as a careful writer does it: a temporary
// file beside it, the bytes synced to the disk, renamed over the file, the
// folder synced so that the new name lasts too.
bool bWriteSafely(const std::string& strPath, const std::string& strBytes)
{
    const std::string strTemp = strPath + ".~anchor";
    const int fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool bOk = write(fd, strBytes.data(), strBytes.size()) == ssize_t(strBytes.size()) && fsync(fd) == 0;
    bOk = close(fd) == 0 && bOk;
    bOk = bOk && rename(strTemp.c_str(), strPath.c_str()) == 0;
    if (!bOk)
    {
        unlink(strTemp.c_str());
        return false;
    }
    const int fdFolder = open(std::filesystem::path(strPath).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fdFolder >= 0)
    {
        fsync(fdFolder);
        close(fdFolder);
    }
    return true;
}

// The files of a folder with their bytes, by name.
std::vector<std::pair<std::string, std::string>> aFolderFiles(const std::string& strUnix)
{
    std::vector<std::pair<std::string, std::string>> aFiles;
    for (const auto& entry : std::filesystem::directory_iterator(strUnix))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        aFiles.emplace_back(entry.path().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::sort(aFiles.begin(), aFiles.end());
    return aFiles;
}

// The checksum of files by name and bytes, so that a quicker write can be
// shown to leave the same bytes.
uint32_t nFilesChecksum(const std::vector<std::pair<std::string, std::string>>& aFiles)
{
    uint32_t nFiles = 2166136261u;
    for (const auto& [strPath, strBytes] : aFiles)
    {
        const std::string strName = std::filesystem::path(strPath).filename().string();
        nFiles = nChecksum(strName.data(), strName.size(), nFiles);
        nFiles = nChecksum(strBytes.data(), strBytes.size(), nFiles);
    }
    return nFiles;
}

// A time on the clock and on this thread's processor, the best of a few runs
// of each.
struct STimes
{
    double dClock = 1e30, dProcessor = 1e30;
    void vTake(const std::function<void()>& fRun)
    {
        const double c0 = dThreadSeconds();
        const auto t0 = Clock::now();
        fRun();
        dClock = std::min(dClock, std::chrono::duration<double>(Clock::now() - t0).count());
        dProcessor = std::min(dProcessor, dThreadSeconds() - c0);
    }
};

// The bytes into a file made anew, with bSync synced with the folder entry
// that names it.
bool bWriteNewSynced(const std::string& strPath, const std::string& strBytes, bool bSync = true)
{
    const int fd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool bOk =
        write(fd, strBytes.data(), strBytes.size()) == ssize_t(strBytes.size()) && (!bSync || fsync(fd) == 0);
    close(fd);
    if (!bSync)
        return bOk;
    const int fdFolder = open(std::filesystem::path(strPath).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fdFolder >= 0)
    {
        fsync(fdFolder);
        close(fdFolder);
    }
    return bOk;
}

// A house of N trusses imported anew into its emptied folder, the active
// document while fRun runs, as in the program, where the open or the
// command makes it the active one.
void vInFreshHouse(const CString& strFolder, int nTrusses, const std::function<void(CKapDoc&)>& fRun)
{
    for (const auto& entry : std::filesystem::directory_iterator(KvToHostPath((LPCTSTR)strFolder)))
        std::filesystem::remove_all(entry.path());
    SHouseWindow house(strFolder);
    CKapDoc& doc = *house.pDoc;
    vBuildHouse(&doc, nTrusses);
    CForcedDocScope forced(&doc);
    fRun(doc);
}

// As the program's passes that write the files of many marks (Update 3D
// information, the design-list commands): one write of each mark's files.
void vWriteEveryMarksFiles(CKapDoc& doc)
{
    CStringArray aMarks;
    vGetTrussMarks(*doc.pGetAllTrussAr(), aMarks);
    vWriteDesignNamesOfMarks(&doc, aMarks, 0, nullptr, true);
}

// Every truss's design file written as the program writes them, against the
// same bytes written file by file: into new files synced (what the program
// must do for a fresh house), over the files in place, into new files
// without syncs, and each safely; best of three
// passes of each, taken in turns, each pass of the program's in a house
// imported anew into an emptied folder: after the quantity rewrite a truss
// leaves its own loads and sizes to its design file, so that a second write
// of the same house is other work.
void vDesignFileFigures(const std::vector<int>& aSizes)
{
    std::printf("\nDesign files of a house (best of three)\n");
    vStartProfileCache();
    CSlopeSeries fitClock("the write (clock)"), fitProcessor("the write (processor)");
    double dLastPerTruss = 0.0;
    int nLast = 0;
    for (int nTrusses : aSizes)
    {
        const CString strFolder = strBenchFolder("C:\\bench\\house%d", nTrusses);
        const std::string strUnix = KvToHostPath((LPCTSTR)strFolder);
        const std::string strNewFolder = strUnix + "-new";
        STimes write, rewrite, plain, safe, fresh, freshUnsynced;
        std::vector<std::pair<std::string, std::string>> aFiles;
        bool bSafeWritten = true, bNewWritten = true, bSameEachPass = true;
        uint32_t nFiles = 0;
        size_t nBytes = 0;
        for (int nPass = 0; nPass < 3; ++nPass)
        {
            vInFreshHouse(strFolder, nTrusses, [&](CKapDoc& doc) {
                write.vTake([&] { vWriteEveryMarksFiles(doc); });
                CRTrussAr& aAll = *doc.pGetAllTrussAr();
                rewrite.vTake([&] {
                    CRTrussAr aGirdersLost;
                    doc.vRewriteDesignFilesAsOpened(aAll, aGirdersLost, nullptr);
                });
            });
            // The anchor: the written files' bytes, read back and written
            // again one file at a time.
            aFiles = aFolderFiles(strUnix);
            const uint32_t nPassFiles = nFilesChecksum(aFiles);
            bSameEachPass &= nPass == 0 || nPassFiles == nFiles;
            nFiles = nPassFiles;
            plain.vTake([&] {
                nBytes = 0;
                for (const auto& [strPath, strBytes] : aFiles)
                {
                    std::ofstream(strPath, std::ios::binary) << strBytes;
                    nBytes += strBytes.size();
                }
            });
            // The same bytes again, each file as safely as the program
            // writes one: a temporary file beside it, its bytes synced,
            // renamed over the old file, the folder synced; the ratio
            // against the plain anchor is what the safety itself costs.
            safe.vTake([&] {
                for (const auto& [strPath, strBytes] : aFiles)
                    bSafeWritten &= bWriteSafely(strPath, strBytes);
            });
            // The same bytes into files that are not there yet, each synced
            // with its folder entry, as the first write of a new house must
            // make every file: beside the plain anchor, which writes over
            // files that are there, this shows what making the files costs
            // the disk.
            std::filesystem::remove_all(strNewFolder);
            std::filesystem::create_directories(strNewFolder);
            fresh.vTake([&] {
                for (const auto& [strPath, strBytes] : aFiles)
                    bNewWritten &= bWriteNewSynced(
                        strNewFolder + "/" + std::filesystem::path(strPath).filename().string(), strBytes);
            });
            // And into new files without the syncs: beside the two above it
            // parts what making the files costs from what their syncs cost.
            std::filesystem::remove_all(strNewFolder);
            std::filesystem::create_directories(strNewFolder);
            freshUnsynced.vTake([&] {
                for (const auto& [strPath, strBytes] : aFiles)
                    bNewWritten &= bWriteNewSynced(
                        strNewFolder + "/" + std::filesystem::path(strPath).filename().string(), strBytes, false);
            });
        }
        if (!bSafeWritten)
            std::printf("(THE SAFE WRITES OF THE ANCHOR FAILED)\n");
        if (!bNewWritten)
            std::printf("(THE WRITES OF THE NEW FILES FAILED)\n");
        std::printf("(%d trusses, %zu files, %zu bytes)\n", nTrusses, aFiles.size(), nBytes);
        std::printf("(files written: checksum %08x%s)\n", nFiles,
                    bSameEachPass ? "" : "; THE PASSES WROTE DIFFERENT FILES");
        // Each anchor writes the same bytes file by file; what sets them
        // apart is whether the files are there already and whether their
        // bytes are synced. The program's pass makes every file of the
        // freshly imported house and syncs it, as the new-and-synced anchor
        // does.
        std::printf("(anchors, each the same bytes file by file: \"in place\" opens the files that are there\n"
                    " and writes over them, no sync; \"new, no sync\" makes each file anew, no sync; \"new, synced\"\n"
                    " makes each file anew and syncs it and its folder entry, as the program's pass does;\n"
                    " \"each safely\" writes a temporary file beside each, syncs it, renames it over the file\n"
                    " and syncs the folder)\n");
        vFigure("write of every design file", write.dClock, "file by file, new, synced", fresh.dClock);
        // On a machine shared with other work the clock's ratio is mostly
        // the waits for a processor and for the disk.
        vFigure("(the same on the processor time)", write.dProcessor, "(new, synced)", fresh.dProcessor);
        std::printf("%-44s %10s     (%.3f ms per truss; %.3f ms per truss on the processor)\n", "", "",
                    write.dClock * 1e3 / nTrusses, write.dProcessor * 1e3 / nTrusses);
        vFigure("write of every design file", write.dClock, "file by file, in place, no sync", plain.dClock);
        vFigure("(the same on the processor time)", write.dProcessor, "(in place, no sync)", plain.dProcessor);
        vFigure("write of every design file", write.dClock, "file by file, new, no sync", freshUnsynced.dClock);
        vFigure("(the same on the processor time)", write.dProcessor, "(new, no sync)", freshUnsynced.dProcessor);
        vFigure("write of every design file", write.dClock, "each safely (temporary, fsync, rename)", safe.dClock);
        vFigure("(the same on the processor time)", write.dProcessor, "(each safely)", safe.dProcessor);
        vFigure("(the safety itself: each safely)", safe.dClock, "file by file, in place, no sync", plain.dClock);
        vFigure("(making the files: new, no sync)", freshUnsynced.dClock, "file by file, in place, no sync",
                plain.dClock);
        vFigure("quantity rewrite of every design file", rewrite.dClock, "file by file, in place, no sync",
                plain.dClock);
        const double dPerTruss = write.dClock / nTrusses;
        if (nLast != 0)
            std::printf("%-44s %10.2f\n", "(slope of the write over the last size)",
                        std::log(dPerTruss * nTrusses / (dLastPerTruss * nLast)) / std::log(double(nTrusses) / nLast));
        dLastPerTruss = dPerTruss;
        nLast = nTrusses;
        fitClock.vAdd(nTrusses, write.dClock);
        fitProcessor.vAdd(nTrusses, write.dProcessor);
    }
    fitClock.vPrintFit();
    fitProcessor.vPrintFit();
}

// Ten passes of the program's write of every design file of a house of N
// trusses, each in the house imported anew into an emptied folder as the
// figures above take it, and nothing else, for a profiler.
void vDesignFilePassesForProfiler(int nTrusses)
{
    vStartProfileCache();
    const CString strFolder = strBenchFolder("C:\\bench\\house%d", nTrusses);
    const std::string strUnix = KvToHostPath((LPCTSTR)strFolder);
    double dWrite = 1e30, dAll = 0.0, dSystem = 0.0;
    uint32_t nFiles = 0;
    bool bSame = true;
    for (int nPass = 0; nPass < 10; ++nPass)
    {
        vInFreshHouse(strFolder, nTrusses, [&](CKapDoc& doc) {
            rusage before {}, after {};
            getrusage(RUSAGE_THREAD, &before);
            const double c0 = dThreadSeconds();
            vWriteEveryMarksFiles(doc);
            const double dPass = dThreadSeconds() - c0;
            getrusage(RUSAGE_THREAD, &after);
            dWrite = std::min(dWrite, dPass);
            dAll += dPass;
            dSystem += double(after.ru_stime.tv_sec - before.ru_stime.tv_sec) +
                       double(after.ru_stime.tv_usec - before.ru_stime.tv_usec) * 1e-6;
        });
        const uint32_t nPassFiles = nFilesChecksum(aFolderFiles(strUnix));
        bSame &= nPass == 0 || nPassFiles == nFiles;
        nFiles = nPassFiles;
    }
    // The system's part says how much of the passes the file calls take
    // beside the program's own work; the kernel parts a thread's time by
    // its ticks, so only the sum over all ten passes says it.
    std::printf("write of the design files of a house of %d trusses: best of ten %.3f ms on the processor; "
                "the system's part of the ten: about %.0f %% (checksum %08x%s)\n",
                nTrusses, dWrite * 1e3, dAll > 0.0 ? 100.0 * dSystem / dAll : 0.0, nFiles,
                bSame ? "" : "; THE PASSES WROTE DIFFERENT FILES");
}

// A zip of every file of a folder into a new archive, as the program zips.
void vSetFolderZip(CGZipFile& zip, const CString& strFolder, const CString& strArchive)
{
    zip.m_strBaseFolder = strFolder;
    zip.m_arAdd.Add("*.*");
    zip.m_strArchive = strArchive;
    zip.m_bDeleteFirst = 1;
    zip.m_bRecurse = 0;
}

// The package of a house of N trusses, its design files written as the
// program's passes over many marks write them.
void vMakeHousePackage(int nTrusses, const CString& strFolder, const CString& strArchive)
{
    ::CreateDirectory("C:\\bench", nullptr);
    ::CreateDirectory(strFolder, nullptr);
    // The package holds this house's files alone: the design-file figures
    // of the same run leave theirs in the same folder.
    for (const auto& entry : std::filesystem::directory_iterator(KvToHostPath((LPCTSTR)strFolder)))
        std::filesystem::remove_all(entry.path());
    {
        SHouseWindow house(strFolder);
        CKapDoc& doc = *house.pDoc;
        vBuildHouse(&doc, nTrusses);
        CRTrussAr& aAll = *doc.pGetAllTrussAr();
        {
            CForcedDocScope forced(&doc);
            CRDesignWriteBurst names;
            CSystemFolderBurst systemFolder;
            for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
                doc.pGetDesignLinks()->vWriteDesignFiles(aAll.pGetTruss(i), &doc, 1, 0, 0);
        }
        if (!doc.CDocument::OnSaveDocument(strFolder + "\\house.kqp"))
            std::printf("(not saved)\n");
    }
    CGZipFile zip;
    vSetFolderZip(zip, strFolder, strArchive);
    zip.bZip();
}

// The package opened as the program opens one: the document's own open
// unpacks it into a folder of its own in the temporary folder, which is the
// job folder while the project is read, and the design files are brought up
// to date. The open document, or null.
CKapDoc* pOpenHousePackage(const CString& strArchive)
{
    auto* pDoc = new CKapDoc;
    if (pDoc->OnOpenDocument(strArchive) == FALSE)
    {
        delete pDoc;
        return nullptr;
    }
    pDoc->SetPathName(strArchive, FALSE);
    pDoc->vAfterOpen();
    return pDoc;
}

// The names and bytes of the files in the job folder of an open document,
// in name order, and how many there are.
uint32_t nJobFolderChecksum(CKapDoc& doc, size_t& nCount)
{
    const std::string strOpened = KvToHostPath((LPCTSTR)doc.strGetJobFolder());
    uint32_t nFiles = 2166136261u;
    std::vector<std::filesystem::path> aPaths;
    for (const auto& entry : std::filesystem::directory_iterator(strOpened))
        aPaths.push_back(entry.path());
    std::sort(aPaths.begin(), aPaths.end());
    nCount = aPaths.size();
    for (const auto& path : aPaths)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string strBytes(std::istreambuf_iterator<char>(in), {});
        nFiles = nChecksum(path.filename().string().data(), path.filename().string().size(), nFiles);
        nFiles = nChecksum(strBytes.data(), strBytes.size(), nFiles);
    }
    return nFiles;
}

// Opens of the house packages against unzipping the same package alone.
void vHouseOpenFigures(const std::vector<int>& aSizes)
{
    std::printf("\nOpen of a house package\n");
    vStartProfileCache();
    CSlopeSeries fitClock("the open (clock)"), fitProcessor("the open (processor)");
    double dLast = 0.0;
    int nLast = 0;
    for (int nTrusses : aSizes)
    {
        CString strFolder, strArchive;
        strFolder.Format("C:\\bench\\house%d", nTrusses);
        strArchive.Format("C:\\bench\\house%d.kqv", nTrusses);
        vMakeHousePackage(nTrusses, strFolder, strArchive);
        SMainWindow window;
        const std::string strUnzipped = KvToHostPath("C:\\opened");
        double dOpen = 1e30, dUnzip = 1e30, dOpenCpu = 1e30, dUnzipCpu = 1e30;
        bool bOpened = true;
        uint32_t nFiles = 0;
        size_t nCount = 0;
        for (int i = 0; i < 3; ++i)
        {
            const double c0 = dThreadSeconds();
            const auto t0 = Clock::now();
            CKapDoc* pDoc = pOpenHousePackage(strArchive);
            dOpen = std::min(dOpen, std::chrono::duration<double>(Clock::now() - t0).count());
            dOpenCpu = std::min(dOpenCpu, dThreadSeconds() - c0);
            bOpened = pDoc != nullptr && bOpened;
            if (pDoc == nullptr)
                continue;
            // The files the open leaves, so that a quicker open can be shown
            // to leave the same bytes; they go with the document.
            nFiles = nJobFolderChecksum(*pDoc, nCount);
            delete pDoc;
            std::filesystem::remove_all(strUnzipped);
            ::CreateDirectory("C:\\opened", nullptr);
            const double c1 = dThreadSeconds();
            const auto t1 = Clock::now();
            nUnzipArchive(strArchive, "C:\\opened", 1);
            dUnzip = std::min(dUnzip, std::chrono::duration<double>(Clock::now() - t1).count());
            dUnzipCpu = std::min(dUnzipCpu, dThreadSeconds() - c1);
        }
        std::printf("(%d trusses, %zu files, %s, files after the open: checksum %08x)\n", nTrusses, nCount,
                    bOpened ? "opened" : "THE OPEN FAILED", nFiles);
        vFigure("open of the package", dOpen, "unzip of the same", dUnzip);
        vFigure("(the same on the processor time)", dOpenCpu, "(unzip)", dUnzipCpu);
        if (nLast != 0)
            std::printf("%-44s %10.2f\n", "(slope of the open over the last size)",
                        std::log(dOpen / dLast) / std::log(double(nTrusses) / nLast));
        dLast = dOpen;
        nLast = nTrusses;
        fitClock.vAdd(nTrusses, dOpen);
        fitProcessor.vAdd(nTrusses, dOpenCpu);
    }
    fitClock.vPrintFit();
    fitProcessor.vPrintFit();
}

// --- The package as the user opens and saves it ---------------------------

// The house package opened as the user opens one (File Open, the recent
// files, a package handed over from the desktop): the application's own
// open, which unpacks it, makes the project window of the program's child
// frame with its plan and truss list, zooms the plan and brings the design
// files up to date; then the messages it left, so that the window is drawn
// and its list filled as the user sees them. The open document, or null.
CKapDoc* pOpenPackageAsUser(const CString& strArchive)
{
    auto* pDoc = dynamic_cast<CKapDoc*>(theBenchApp.OpenDocumentFile(strArchive));
    CKvTestDriver::PumpMessages();
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->UpdateWindow();
    CKvTestDriver::PumpMessages();
    return pDoc;
}

// The profile cache and the application's document templates, as the
// program has them when the user opens a project.
void vStartUserOpens()
{
    vStartProfileCache();
    if (theBenchApp.m_p2DTemplate == nullptr)
        theBenchApp.vAddDocTemplates();
}

// The main window shown at the size the figures take; a message box an
// open shows is answered and its text kept instead of waiting for a user.
void vShowForUserOpens(SMainWindow& window)
{
    window.pMain->MoveWindow(0, 0, 1000, 760);
    window.pMain->ShowWindow(SW_SHOW);
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
}

// The truss list of the active project window, or null.
CRListForm* pActiveTrussList()
{
    auto* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    auto* pChild = pMain != nullptr ? dynamic_cast<CKapChildFrame*>(pMain->MDIGetActive()) : nullptr;
    return pChild != nullptr ? pChild->pGetListForm() : nullptr;
}

// The plan view of the active project window, or null.
CKapView* pActivePlanView()
{
    auto* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* pChild = pMain != nullptr ? pMain->MDIGetActive() : nullptr;
    return pChild != nullptr ? DYNAMIC_DOWNCAST(CKapView, pChild->GetActiveView()) : nullptr;
}

// What the user sees and the open leaves once a package is open: the
// picture of its plan, the leaves of its truss list and the files of its
// job folder, each as a checksum, so that a quicker open can be shown to
// leave the same. KV_BENCH_PICTURES=folder keeps the plan's picture there
// (packageN-plan.png).
struct SOpenedPackage
{
    uint32_t nPicture = 0, nLeaves = 0, nFiles = 0;
    size_t nFileCount = 0;
    bool operator==(const SOpenedPackage&) const = default;
};

SOpenedPackage openedPackage(CKapDoc& doc, int nTrusses)
{
    SOpenedPackage seen;
    if (CKapView* pView = pActivePlanView())
    {
        const QImage image = imageOf(pView);
        seen.nPicture = nChecksum(image.constBits(), size_t(image.sizeInBytes()));
        if (const char* pszFolder = std::getenv("KV_BENCH_PICTURES"))
            image.save(QString::fromStdString(std::string(pszFolder) + "/package" + std::to_string(nTrusses) +
                                              "-plan.png"));
    }
    seen.nLeaves = 2166136261u;
    if (CRListForm* pList = pActiveTrussList())
    {
        CStringArray aLeaves;
        pList->vGetLeafTexts(aLeaves);
        for (INT_PTR i = 0; i < aLeaves.GetSize(); ++i)
            seen.nLeaves = nChecksum((LPCTSTR)aLeaves[i], size_t(aLeaves[i].GetLength()) + 1, seen.nLeaves);
    }
    seen.nFiles = nJobFolderChecksum(doc, seen.nFileCount);
    return seen;
}

void vClosePackage(CKapDoc* pDoc)
{
    pDoc->SetModifiedFlag(FALSE);
    pDoc->OnCloseDocument();
    AfxPumpPendingMessages();
}

// The entries of an archive and the bytes they unpack to, unpacked into a
// folder of their own (emptied first).
size_t nUnpackedBytes(const CString& strArchive, const CString& strFolder, CStringArray& aNames)
{
    const std::string strUnix = KvToHostPath((LPCTSTR)strFolder);
    std::filesystem::remove_all(strUnix);
    std::filesystem::create_directories(strUnix);
    aNames.RemoveAll();
    bListArchive(strArchive, aNames);
    if (nUnzipArchive(strArchive, strFolder, 1) != 0)
        return 0;
    size_t nBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(strUnix))
        nBytes += entry.is_regular_file() ? size_t(entry.file_size()) : 0;
    return nBytes;
}

// The same names, in any order and case.
bool bSameNames(const CStringArray& a, const CStringArray& b)
{
    std::vector<std::string> x, y;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        CString str = a[i];
        x.emplace_back((LPCTSTR)str.MakeLower());
    }
    for (INT_PTR i = 0; i < b.GetSize(); ++i)
    {
        CString str = b[i];
        y.emplace_back((LPCTSTR)str.MakeLower());
    }
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

// What the package saves told the user, each text once. The run's folders
// lack the program's textures and print forms: a save says which it left
// out, each time.
void vPrintSaveMessages()
{
    std::set<std::string> aSaid;
    for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
        aSaid.insert((const char*)box.strText);
    for (const std::string& strSaid : aSaid)
    {
        const auto nFiles = std::count(strSaid.begin(), strSaid.end(), '\n') + 1;
        if (strSaid.find("was not found") != std::string::npos)
            std::printf("(the save left out %lld program files the run's folders lack, as it tells the user)\n",
                        (long long)nFiles);
        else
            std::printf("(the save said: %s)\n", strSaid.c_str());
    }
}

// A package's members zipped again in one go at the program's level, from
// a folder of their own, best of three on the clock: the anchor of a
// package's save. The members' names and bytes, the zip's size and whether
// it holds the same members come back too.
struct SMembersZip
{
    double dClock = 1e30, dProcessor = 1e30;
    CStringArray aNames;
    size_t nBytes = 0;
    long long nZipBytes = 0, nPackageBytes = 0;
    bool bSame = false;
};

void vZipMembers(const CString& strPackage, const CString& strFolder, const CString& strZip, SMembersZip& out)
{
    out.nBytes = nUnpackedBytes(strPackage, strFolder, out.aNames);
    CGZipFile members;
    vSetFolderZip(members, strFolder, strZip);
    bool bZipped = true;
    STimes zip;
    for (int i = 0; i < 3; ++i)
        zip.vTake([&] { bZipped &= members.bZip() != FALSE; });
    out.dClock = zip.dClock;
    out.dProcessor = zip.dProcessor;
    CStringArray aZipNames;
    bListArchive(strZip, aZipNames);
    CFileStatus package, zipped;
    CFile::GetStatus(strPackage, package);
    CFile::GetStatus(strZip, zipped);
    out.nPackageBytes = (long long)package.m_size;
    out.nZipBytes = (long long)zipped.m_size;
    out.bSame = bZipped && bSameNames(out.aNames, aZipNames);
}

// The project of the project figures saved as the package a user saves,
// its project written for the viewer and zipped with the job's files,
// beside one zip of the same members at the program's level.
void vProjectPackageFigure(CKapDoc& doc)
{
    ::CreateDirectory("C:\\bench\\lines", nullptr);
    const CString strPackage = "C:\\bench\\lines\\Bench.kqv";
    doc.SetPathName(strPackage, FALSE);
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
    bool bSaved = true;
    STimes save;
    for (int i = 0; i < 3; ++i)
        save.vTake([&] { bSaved &= doc.bWriteViewerPackage(strPackage); });
    vPrintSaveMessages();
    CKvTestDriver::Uninstall();
    SMembersZip zip;
    vZipMembers(strPackage, "C:\\bench\\linesmembers", "C:\\bench\\linesmembers.zip", zip);
    std::printf("(package %s: %lld members of %zu bytes in %lld bytes, the members' zip %lld bytes%s)\n",
                bSaved ? "saved" : "NOT SAVED", (long long)zip.aNames.GetSize(), zip.nBytes, zip.nPackageBytes,
                zip.nZipBytes, zip.bSame ? ", the same members" : ", NOT THE SAME MEMBERS");
    vFigure("save of the project's package", save.dClock, "zip of the same members, level 5", zip.dClock);
    vFigure("(the same on the processor time)", save.dProcessor, "(zip)", zip.dProcessor);
}

// The house package opened as the user opens it, beside the open of the
// house-open figures (the document's own open, no window) and an unzip of
// the same package; then saved as the user saves it, the close question's
// Yes writing the package where it lives, beside one zip of the same
// members at the program's compression level. Best of three of each, the
// opens taken in turns.
void vPackageFigures(const std::vector<int>& aSizes)
{
    std::printf("\nThe house package as the user opens and saves it (best of three)\n");
    vStartUserOpens();
    CSlopeSeries fitOpen("the user's open (clock)"), fitSave("the save (clock)");
    for (int nTrusses : aSizes)
    {
        CString strFolder, strArchive, strZip, strMembers;
        strFolder.Format("C:\\bench\\house%d", nTrusses);
        strArchive.Format("C:\\bench\\house%d.kqv", nTrusses);
        strZip.Format("C:\\bench\\members%d.zip", nTrusses);
        strMembers.Format("C:\\bench\\members%d", nTrusses);
        vMakeHousePackage(nTrusses, strFolder, strArchive);
        SMainWindow window;
        vShowForUserOpens(window);
        const std::string strUnzipped = KvToHostPath("C:\\opened");
        STimes user, plain, unzip, save;
        CKapDoc* pDoc = nullptr;
        int nLeaves = -1;
        bool bOpened = true;
        SOpenedPackage seen;
        bool bSameEachTime = true;
        for (int i = 0; i < 3; ++i)
        {
            plain.vTake([&] {
                CKapDoc* pPlain = pOpenHousePackage(strArchive);
                bOpened &= pPlain != nullptr;
                delete pPlain;
            });
            std::filesystem::remove_all(strUnzipped);
            ::CreateDirectory("C:\\opened", nullptr);
            unzip.vTake([&] { nUnzipArchive(strArchive, "C:\\opened", 1); });
            // Each open as a user's first: the profile cache keeps the
            // parses of files it let go, which the other opens leave.
            vCloseAllProfiles();
            user.vTake([&] { pDoc = pOpenPackageAsUser(strArchive); });
            bOpened &= pDoc != nullptr;
            if (pDoc == nullptr)
                break;
            CStringArray aLeaves;
            if (CRListForm* pList = pActiveTrussList())
            {
                pList->vGetLeafTexts(aLeaves);
                nLeaves = int(aLeaves.GetSize());
            }
            const SOpenedPackage now = openedPackage(*pDoc, nTrusses);
            bSameEachTime &= i == 0 || now == seen;
            seen = now;
            // The last one stays open for the save.
            if (i < 2)
                vClosePackage(pDoc);
        }
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            std::printf("(the program said: %s)\n", (const char*)box.strText);
        CKvTestDriver::Reset();
        bool bSaved = pDoc != nullptr;
        if (pDoc != nullptr)
        {
            for (int i = 0; i < 3; ++i)
                save.vTake([&] { bSaved &= pDoc->bKeepChanges(); });
            vClosePackage(pDoc);
        }
        vPrintSaveMessages();
        CKvTestDriver::Uninstall();
        // The anchor: the saved package's members zipped in one go.
        SMembersZip zip;
        vZipMembers(strArchive, strMembers, strZip, zip);
        std::printf("(%d trusses, %s, its window's truss list %d leaves; saved %s: %lld members of %zu bytes in "
                    "%lld bytes, the members' zip %lld bytes%s)\n",
                    nTrusses, bOpened ? "opened" : "THE OPEN FAILED", nLeaves, bSaved ? "as a package" : "NOT SAVED",
                    (long long)zip.aNames.GetSize(), zip.nBytes, zip.nPackageBytes, zip.nZipBytes,
                    zip.bSame ? ", the same members" : ", NOT THE SAME MEMBERS");
        std::printf("(after the open: the plan's picture %08x, the list's leaves %08x, the job folder's %zu files "
                    "%08x%s)\n",
                    seen.nPicture, seen.nLeaves, seen.nFileCount, seen.nFiles,
                    bSameEachTime ? "" : ", NOT THE SAME AT EVERY OPEN");
        vFigure("open as the user opens it (window, list)", user.dClock, "open of the package (no window)",
                plain.dClock);
        vFigure("open as the user opens it (window, list)", user.dClock, "unzip of the same", unzip.dClock);
        vFigure("(the same on the processor time)", user.dProcessor, "(unzip)", unzip.dProcessor);
        vFigure("save of the package (the close's Yes)", save.dClock, "zip of the same members, level 5", zip.dClock);
        vFigure("(the same on the processor time)", save.dProcessor, "(zip)", zip.dProcessor);
        std::printf("%-44s %10s     (%.4f ms per truss to open, %.4f ms to save)\n", "", "",
                    user.dClock * 1e3 / nTrusses, save.dClock * 1e3 / nTrusses);
        fitOpen.vAdd(nTrusses, user.dClock);
        fitSave.vAdd(nTrusses, save.dClock);
    }
    fitOpen.vPrintFit();
    fitSave.vPrintFit();
}

// The package of a house of N trusses, made in the run's folder: its path.
CString strMadeHousePackage(int nTrusses)
{
    CString strFolder, strArchive;
    strFolder.Format("C:\\bench\\house%d", nTrusses);
    strArchive.Format("C:\\bench\\house%d.kqv", nTrusses);
    vMakeHousePackage(nTrusses, strFolder, strArchive);
    return strArchive;
}

// Ten opens of a house package of N trusses as the user opens one (window,
// plan and list), each closed again, and nothing else, for a profiler.
void vPackageOpensForProfiler(int nTrusses)
{
    vStartUserOpens();
    const CString strArchive = strMadeHousePackage(nTrusses);
    SMainWindow window;
    vShowForUserOpens(window);
    double dOpen = 1e30;
    for (int i = 0; i < 10; ++i)
    {
        vCloseAllProfiles();
        const auto t0 = Clock::now();
        CKapDoc* pDoc = pOpenPackageAsUser(strArchive);
        dOpen = std::min(dOpen, std::chrono::duration<double>(Clock::now() - t0).count());
        if (pDoc == nullptr)
        {
            std::printf("(the open failed)\n");
            break;
        }
        vClosePackage(pDoc);
    }
    CKvTestDriver::Uninstall();
    std::printf("the user's open of a house of %d trusses: best of ten %.3f ms on the clock\n", nTrusses, dOpen * 1e3);
}

// Ten opens of a house package of N trusses and nothing else, for a profiler.
void vHouseOpensForProfiler(int nTrusses)
{
    vStartProfileCache();
    const CString strArchive = strMadeHousePackage(nTrusses);
    SMainWindow window;
    double dOpen = 1e30;
    for (int i = 0; i < 10; ++i)
    {
        const double c0 = dThreadSeconds();
        CKapDoc* pDoc = pOpenHousePackage(strArchive);
        dOpen = std::min(dOpen, dThreadSeconds() - c0);
        if (pDoc == nullptr)
            std::printf("(the open failed)\n");
        delete pDoc;
    }
    std::printf("open of a house of %d trusses: best of ten %.3f ms on the processor\n", nTrusses, dOpen * 1e3);
}
// The model update after an edit of one truss of a house of N trusses, as
// a move command ends: the truss moved, the stages its kind needs, the
// update. Its cost per truss of the house shows whether one edit costs more
// in a larger house than the truss's own part of it.
// The design program's results of every design of the house, as it writes
// them back: the design file's state says designed, and the result file
// names three supports, the two ends on the walls and one at mid-span on
// nothing; the document's lists of them are dropped, as the design link
// drops them when results come back. Load transfer is then switched on.
void vTakeDesignResults(CKapDoc& doc)
{
    CRTrussAr& aAll = *doc.pGetAllTrussAr();
    CStringArray aMarks;
    vGetTrussMarks(aAll, aMarks);
    vWriteDesignNamesOfMarks(&doc, aMarks, 0, nullptr, true);
    CStringArray aNames, aDesignFiles;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        const CString& strName = aAll.pGetTruss(i)->m_strDesignName;
        bool bKnown = false;
        for (INT_PTR j = aNames.GetSize() - 1; j >= 0 && !bKnown; --j)
            bKnown = aNames[j] == strName;
        if (!bKnown)
        {
            aNames.Add(strName);
            aDesignFiles.Add(aAll.pGetTruss(i)->GetDesignFileName(&doc));
        }
    }
    for (INT_PTR j = 0; j < aNames.GetSize(); ++j)
    {
        WritePrivateProfileString("Dim", "State", "1", aDesignFiles[j]);
        const CString strResult = doc.strGetZqiPath(aNames[j]);
        WritePrivateProfileString("Load_Trans", "Sup_No", "3", strResult);
        WritePrivateProfileString("Load_Trans", "Sup_1", "1,100,0,90,2", strResult);
        WritePrivateProfileString("Load_Trans", "Sup_2", "1,3000,0,90,2", strResult);
        WritePrivateProfileString("Load_Trans", "Sup_3", "1,5900,0,90,2", strResult);
        vRemoveSupportList(doc.pGetLoadTransferMap(), aNames[j]);
    }
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        aAll.pGetTruss(i)->vReadDesignState(&doc);
    doc.vSetCommonInt(72, 1);
}

// What the load-transfer stages found, so that a quicker stage can be shown
// to find the same: the designed trusses, those with supports, the supports
// carried and open, and a checksum of every carrier list, open list and
// wall support.
void vPrintStageFindings(CKapDoc& doc)
{
    CRTrussAr& aAll = *doc.pGetAllTrussAr();
    int nDesigned = 0, nWithSupports = 0, nCarried = 0, nOpen = 0;
    uint32_t nHash = 2166136261u;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* pTruss = aAll.pGetTruss(i);
        const CRTrussAuxData& aux = *pTruss->pGetAuxData();
        nDesigned += pTruss->m_nDesignState == 2 ? 1 : 0;
        nWithSupports += nGetSupportCount(doc.pGetLoadTransferMap(), pTruss->m_strDesignName) > 0 ? 1 : 0;
        for (INT_PTR k = 0; k < aux.m_aCarriers.GetSize(); ++k)
        {
            const INT_PTR nCarrier = iFindInArray(aAll, aux.m_aCarriers[k].first);
            nCarried += nCarrier >= 0 ? 1 : 0;
            const long long a[2] = {nCarrier, (long long)aux.m_aCarriers[k].second};
            nHash = nChecksum(a, sizeof a, nHash);
        }
        nOpen += int(aux.m_aOpenSupports.GetSize());
        for (INT_PTR k = 0; k < aux.m_aOpenSupports.GetSize(); ++k)
            nHash = nChecksum(&aux.m_aOpenSupports[k], sizeof(UINT), nHash);
        for (INT_PTR k = 0; k < aux.m_aWallSupports.GetSize(); ++k)
            nHash = nChecksum(&aux.m_aWallSupports[k], sizeof(CGPoint), nHash);
        const INT_PTR nCount[2] = {aux.m_aCarriers.GetSize(), aux.m_aOpenSupports.GetSize()};
        nHash = nChecksum(nCount, sizeof nCount, nHash);
    }
    std::printf("(%d designed, %d with the supports of their results, %d supports carried, %d open; "
                "checksum of the stages' findings %08x)\n",
                nDesigned, nWithSupports, nCarried, nOpen, nHash);
}

// The model update a move command runs after moving the middle truss of
// the house, best of five on the clock and the processor; the stages it ran.
int nTimeUpdateAfterMove(CKapDoc& doc, double& dUpdate, double& dUpdateCpu)
{
    CRTrussAr& aAll = *doc.pGetAllTrussAr();
    CRTruss* pMoved = aAll.pGetTruss(aAll.GetSize() / 2);
    CObArray aEdited;
    aEdited.Add(pMoved);
    int nStages = 0;
    nGetDeleteStages(&aEdited, nStages);
    for (int i = 0; i < 5; ++i)
    {
        // There and back, so that every run starts from the same house.
        pMoved->vMove(i % 2 == 0 ? 10.0 : -10.0, 0.0);
        const double c0 = dThreadSeconds();
        const auto t0 = Clock::now();
        doc.vUpdateModel(nStages);
        dUpdate = std::min(dUpdate, std::chrono::duration<double>(Clock::now() - t0).count());
        dUpdateCpu = std::min(dUpdateCpu, dThreadSeconds() - c0);
    }
    return nStages;
}

// With bDesigned, the house's designs have their results, load transfer is
// on and the update's load-transfer stages look for what carries every
// support of every truss: a stage that asks every truss about every other
// one shows as a slope near 2.
void vModelUpdateFigures(const std::vector<int>& aSizes, bool bDesigned = false)
{
    std::printf(bDesigned ? "\nModel update after an edit, with load transfer on and the supports of the results\n"
                          : "\nModel update after an edit\n");
    // The update writes the design program's common file of the job, with
    // the profile cache started as in the program.
    vStartProfileCache();
    CSlopeSeries fitClock("the update (clock)"), fitProcessor("the update (processor)");
    double dLast = 0.0;
    int nLast = 0;
    for (int nTrusses : aSizes)
    {
        const CString strFolder =
            strBenchFolder(bDesigned ? "C:\\bench\\transfer%d" : "C:\\bench\\update%d", nTrusses);
        SHouseWindow house(strFolder);
        CKapDoc& doc = *house.pDoc;
        vBuildHouse(&doc, nTrusses);
        CForcedDocScope forced(&doc);
        if (bDesigned)
            vTakeDesignResults(doc);
        // The whole model's update, as after an open or Update 3D information.
        const double cFull = dThreadSeconds();
        doc.vUpdateModel(0x7FF);
        const double dFullCpu = dThreadSeconds() - cFull;
        double dUpdate = 1e30, dUpdateCpu = 1e30;
        const int nStages = nTimeUpdateAfterMove(doc, dUpdate, dUpdateCpu);
        std::printf("(%d trusses, stages %#x)\n", nTrusses, unsigned(nStages));
        if (bDesigned)
            vPrintStageFindings(doc);
        std::printf("%-44s %10.3f ms   (%.4f ms per truss, on the processor)\n", "update of the whole model",
                    dFullCpu * 1e3, dFullCpu * 1e3 / nTrusses);
        std::printf("%-44s %10.3f ms   (%.4f ms per truss; %.3f ms on the processor)\n",
                    "model update after moving one truss", dUpdate * 1e3, dUpdate * 1e3 / nTrusses, dUpdateCpu * 1e3);
        if (nLast != 0)
            std::printf("%-44s %10.2f\n", "(slope of the update over the last size)",
                        std::log(dUpdate / dLast) / std::log(double(nTrusses) / nLast));
        dLast = dUpdate;
        nLast = nTrusses;
        fitClock.vAdd(nTrusses, dUpdate);
        fitProcessor.vAdd(nTrusses, dUpdateCpu);
    }
    fitClock.vPrintFit();
    fitProcessor.vPrintFit();
}

// Taking the trusses of a house of N trusses out again: all of them at once
// through the document's deletion, as the delete command deletes a
// selection (a macro taking back its trusses removes them the same way),
// and each on its own, as the drawing command that abandons the truss it
// made removes one; against the adds of the same trusses through the
// program's own add. A removal that walks every truss of the house for each
// truss taken out shows as a slope near 2.
void vRemovalFigures(const std::vector<int>& aSizes)
{
    std::printf("\nRemoving the trusses of a house\n");
    CSlopeSeries fitAtOnce("the deletion at once"), fitEach("the deletion each on its own"), fitCut("the Cut");
    double dLast[2] = {0.0, 0.0};
    int nLast = 0;
    const bool bDirect = bDirectHouses();
    // The import runs as in the program, with the profile cache started
    // and the application's thread known.
    if (!bDirect)
        vStartProfileCache();
    // The anchor: the adds of the trusses built directly, or the import of
    // the whole house through the design script.
    const char* const pszAnchor = bDirect ? "the adds of the same" : "the import of the house";
    for (int nTrusses : aSizes)
    {
        const CString strFolder = strBenchFolder("C:\\bench\\removals%d", nTrusses);
        double dAdds = 1e30, dTimes[3] = {1e30, 1e30, 1e30};
        size_t nFinds = 0, nMarkLooks = 0;
        for (int nRun = 0; nRun < 3; ++nRun)
            for (int nWay = 0; nWay < 3; ++nWay)
            {
                // The house through the import road, its walls and roof with
                // it, in a project window of the program's own child frame;
                // the trusses built directly in a bare plan window.
                std::unique_ptr<SPlan> pPlan;
                std::unique_ptr<SHouseWindow> pHouse;
                if (bDirect)
                    pPlan = std::make_unique<SPlan>();
                else
                    pHouse = std::make_unique<SHouseWindow>(strFolder);
                CKapDoc& doc = bDirect ? *pPlan->pDoc : *pHouse->pDoc;
                std::vector<CRTruss*> aMade;
                if (!bDirect)
                {
                    const double c0 = dThreadSeconds();
                    vBuildHouse(&doc, nTrusses);
                    dAdds = std::min(dAdds, dThreadSeconds() - c0);
                    for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
                        aMade.push_back(doc.pGetTrussAr()->pGetTruss(i));
                }
                CForcedDocScope forced(&doc);
                if (bDirect)
                {
                    for (int i = 0; i < nTrusses; ++i)
                    {
                        auto* p = new CRTruss(&doc, nGetFlatTypeIndex(0, 0));
                        CString strMark;
                        strMark.Format("T%d", i / 8 + 1);
                        p->m_strMark = p->m_strDesignName = strMark;
                        p->m_Pnt[0] = CGPoint(600.0 * (i + 1), 0.0);
                        p->m_Pnt[1] = CGPoint(600.0 * (i + 1), 6000.0);
                        aMade.push_back(p);
                    }
                    const double c0 = dThreadSeconds();
                    for (CRTruss* p : aMade)
                        p->vAdd(&doc);
                    dAdds = std::min(dAdds, dThreadSeconds() - c0);
                }
                CKvTestDriver::PumpMessages();
                const double c1 = dThreadSeconds();
                if (nWay == 0)
                {
                    CObArray aAll;
                    for (CRTruss* p : aMade)
                        aAll.Add(p);
                    doc.vDeleteObjects(aAll);
                }
                else if (nWay == 2)
                {
                    // The Cut command (32899) on a selection of every truss;
                    // the command owns the selection.
                    auto* pSelection = new CRSelAr;
                    for (CRTruss* p : aMade)
                        pSelection->Add(p);
                    CRCmdCut cut(32899, pSelection);
                    cut.vCutToClipboard();
                }
                else
                {
                    const size_t nFindsBefore = nTrussNamerFinds(), nMarksBefore = nProjectMarkIndexBuilds();
                    for (CRTruss* p : aMade)
                        p->vDelete(&doc);
                    nFinds = nTrussNamerFinds() - nFindsBefore;
                    nMarkLooks = nProjectMarkIndexBuilds() - nMarksBefore;
                }
                dTimes[nWay] = std::min(dTimes[nWay], dThreadSeconds() - c1);
                if (doc.pGetTrussAr()->GetSize() != 0)
                    std::printf("(TRUSSES WERE LEFT: %d)\n", int(doc.pGetTrussAr()->GetSize()));
                CKvTestDriver::PumpMessages();
            }
        std::printf("(%d trusses, best of three, on the processor)\n", nTrusses);
        vFigure("deletion of every truss at once", dTimes[0], pszAnchor, dAdds);
        vFigure("deletion of every truss, each on its own", dTimes[1], pszAnchor, dAdds);
        vFigure("Cut of every truss (copy and update too)", dTimes[2], pszAnchor, dAdds);
        std::printf("%-44s %10s     (%.4f and %.4f ms per truss)\n", "", "", dTimes[0] * 1e3 / nTrusses,
                    dTimes[1] * 1e3 / nTrusses);
        // Once per store of a name, not once per removal.
        std::printf("%-44s %10s     (the trusses naming others walked %zu times for %d removals)\n", "", "", nFinds,
                    nTrusses);
        std::printf("%-44s %10s     (the marks of every truss looked at %zu times for %d removals)\n", "", "",
                    nMarkLooks, nTrusses);
        if (nLast != 0)
            std::printf("%-44s %10.2f %10.2f\n", "(slopes over the last size: at once, each)",
                        std::log(dTimes[0] / dLast[0]) / std::log(double(nTrusses) / nLast),
                        std::log(dTimes[1] / dLast[1]) / std::log(double(nTrusses) / nLast));
        dLast[0] = dTimes[0];
        dLast[1] = dTimes[1];
        nLast = nTrusses;
        fitAtOnce.vAdd(nTrusses, dTimes[0]);
        fitEach.vAdd(nTrusses, dTimes[1]);
        fitCut.vAdd(nTrusses, dTimes[2]);
    }
    fitAtOnce.vPrintFit();
    fitEach.vPrintFit();
    fitCut.vPrintFit();
}

// --- A house through the program's import road ---------------------------------

// The design script of the long house of N trusses that vAddHouseTrusses
// builds: its four outer walls, a gable roof over them, and the trusses at
// 600 centres, eight of a mark, each a layout block as a truss writes itself.
CString strHouseScript(int nTrusses)
{
    const double dLength = 600.0 * (nTrusses + 1), dSpan = 6000.0;
    CString strScript, strLine;
    // A wall type of its own, as a project's template holds them.
    strScript += "NewWallTypeEx 0,200,200,0,\"Outer 200\"\r\nSetWallType \"Outer 200\"\r\nSetWallHeight 0,2400\r\n";
    const double aCorners[5][2] = {{0, 0}, {dLength, 0}, {dLength, dSpan}, {0, dSpan}, {0, 0}};
    for (int i = 0; i < 4; ++i)
    {
        strLine.Format("StartWall %.2f,%.2f\r\nEndWall %.2f,%.2f\r\n", aCorners[i][0], aCorners[i][1],
                       aCorners[i + 1][0], aCorners[i + 1][1]);
        strScript += strLine;
    }
    // Eaves along the long sides at 30 degrees, gables at the ends.
    strLine.Format("StartCombinedRoof 0,0\r\nNextCombinedPnt %.2f,0,30\r\nNextCombinedPnt %.2f,%.2f,90\r\n"
                   "NextCombinedPnt 0,%.2f,30\r\nNextCombinedPnt 0,0,90\r\nEndCombinedRoofZ %.2f,%.2f,0,2400\r\n",
                   dLength, dLength, dSpan, dSpan, dLength / 2, dSpan / 4);
    strScript += strLine;
    for (int i = 0; i < nTrusses; ++i)
    {
        const double x = 600.0 * (i + 1);
        strLine.Format("TrussLayoutStart\r\nTrussMark:=T%d\r\nPosLeft:=%.2f,0.00\r\nPosRight:=%.2f,%.2f\r\n"
                       "MainType:=0\r\nSubType:=0\r\nTrussLayoutEnd\r\n",
                       i / 8 + 1, x, x, dSpan);
        strScript += strLine;
    }
    return strScript;
}

// The design script of the house of N trusses, in a folder of its own (the
// house's folder holds its design files only).
CString strWriteHouseScript(int nTrusses)
{
    const CString strFolder = strBenchFolder("C:\\bench\\scripts", 0);
    CString strFile;
    strFile.Format("%s\\house%d.kqi", (LPCTSTR)strFolder, nTrusses);
    const CString strScript = strHouseScript(nTrusses);
    if (!KvWriteWholeFile(strFile, (LPCTSTR)strScript, size_t(strScript.GetLength())))
        std::printf("(THE HOUSE'S SCRIPT WAS NOT WRITTEN)\n");
    return strFile;
}

// Brings a script in as the outside import tool hands one over: the file
// named in the converter's settings with the request to place it at once,
// and the registered message to the main frame, whose import reads the
// script and adds what it made to the active project.
void vImportScript(CMainFrame* pMain, const CString& strFile)
{
    // The converter's settings lie in the program's folder, there on a
    // user's machine from its installation on.
    const CString strIni = strGetConvIniPath();
    const CString strExe = strIni.Left(strIni.ReverseFind('\\'));
    ::CreateDirectory(strExe.Left(strExe.ReverseFind('\\')), nullptr);
    ::CreateDirectory(strExe, nullptr);
    WritePrivateProfileString("General", "MacroFile", strFile, strIni);
    WritePrivateProfileString("General", "AutoPaste", "1", strIni);
    pMain->SendMessage(CMainFrame::nKapMacroMessage, 1, 0);
    CKvTestDriver::PumpMessages();
}

// The house of N trusses with its walls and roof, brought into the project
// of the active plan window the way a user brings a house in.
// KV_BENCH_DIRECT_HOUSES=1 builds the trusses alone, directly, as the
// figures of earlier runs were made, to compare with them.
void vBuildHouse(CKapDoc* pDoc, int nTrusses)
{
    if (bDirectHouses())
    {
        vAddHouseTrusses(pDoc, nTrusses);
        return;
    }
    const CString strFile = strWriteHouseScript(nTrusses);
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (pMain != nullptr && pGetActiveDoc() == pDoc)
        vImportScript(pMain, strFile);
    if (pDoc->pGetTrussAr()->GetSize() != nTrusses)
        std::printf("(THE HOUSE DID NOT COME IN THROUGH THE IMPORT: %lld trusses of %d)\n",
                    (long long)pDoc->pGetTrussAr()->GetSize(), nTrusses);
}

// The import of the house against building the same trusses directly, as
// the other house figures did before they came through the import.
void vHouseImportFigures(const std::vector<int>& aSizes)
{
    std::printf("\nImport of a house (walls, roof, trusses) through the design script\n");
    vStartProfileCache();
    CSlopeSeries fit("the import");
    double dLast = 0.0;
    int nLast = 0;
    for (int nTrusses : aSizes)
    {
        const CString strFolder = strBenchFolder("C:\\bench\\import%d", nTrusses);
        double dImport = 1e30, dDirect = 1e30;
        INT_PTR nMade = 0, nWalls = 0, nRoofs = 0, nMarks = 0;
        bool bSame = true;
        for (int i = 0; i < 3; ++i)
        {
            {
                SHouseWindow house(strFolder);
                const CString strFile = strWriteHouseScript(nTrusses);
                const double t0 = dThreadSeconds();
                vImportScript(house.pMain, strFile);
                dImport = std::min(dImport, dThreadSeconds() - t0);
                CRTrussAr* pTrusses = house.pDoc->pGetTrussAr();
                nMade = pTrusses->GetSize();
                nWalls = house.pDoc->pGetWallAr()->GetSize();
                nRoofs = house.pDoc->pGetRoofPlaneAr()->GetSize();
                CStringArray aMarks;
                vGetTrussMarks(*house.pDoc->pGetAllTrussAr(), aMarks);
                nMarks = aMarks.GetSize();
                // The same trusses as the direct build: mark and place.
                for (INT_PTR k = 0; k < pTrusses->GetSize() && k < nTrusses; ++k)
                {
                    const CRTruss* p = pTrusses->pGetTruss(k);
                    CString strMark;
                    strMark.Format("T%d", int(k) / 8 + 1);
                    bSame &= p->m_strMark == strMark && p->m_Pnt[0].bNear2D(CGPoint(600.0 * (k + 1), 0.0)) &&
                             p->m_Pnt[1].bNear2D(CGPoint(600.0 * (k + 1), 6000.0));
                }
            }
            {
                SHouseWindow house(strFolder);
                const double t0 = dThreadSeconds();
                vAddHouseTrusses(house.pDoc, nTrusses);
                house.pDoc->vUpdateModel(0x7FF);
                dDirect = std::min(dDirect, dThreadSeconds() - t0);
            }
        }
        char sz[80];
        std::snprintf(sz, sizeof(sz), "import of %d trusses", nTrusses);
        vFigure(sz, dImport, "the trusses built directly", dDirect);
        std::printf("(per truss %.4f ms; made %lld trusses in %lld marks, %lld walls, %lld roofs%s", dImport * 1e3 / nTrusses,
                    (long long)nMade, (long long)nMarks, (long long)nWalls, (long long)nRoofs,
                    bSame && nMade == nTrusses ? "; the trusses of the direct build" : "; NOT THE TRUSSES OF THE DIRECT BUILD");
        if (nLast > 0)
            std::printf("; slope from %d %.2f", nLast, std::log(dImport / dLast) / std::log(double(nTrusses) / nLast));
        std::printf(")\n");
        dLast = dImport;
        nLast = nTrusses;
        fit.vAdd(nTrusses, dImport);
    }
    fit.vPrintFit();
}

// --- A roof complex of many sides ----------------------------------------------

// The design script of a roof complex of N sides: the eaves of a regular
// N-gon of radius 100 m at height 0, each at 30 degrees, as a script ring of
// eaves gives one plane whose surfaces all meet at the top.
CString strRoofComplexScript(int nSides)
{
    CString strScript = "StartRoofComplex\r\n", strLine;
    const double dPi = std::acos(-1.0);
    const auto ptCorner = [&](int i) {
        const double a = 2.0 * dPi * (i % nSides) / nSides;
        return CGPoint(100000.0 * std::cos(a), 100000.0 * std::sin(a));
    };
    for (int i = 0; i < nSides; ++i)
    {
        const CGPoint a = ptCorner(i), b = ptCorner(i + 1);
        strLine.Format("AddRoofToComplex %.3f,%.3f,0,%.3f,%.3f,0,30\r\n", a.x, a.y, b.x, b.y);
        strScript += strLine;
    }
    return strScript + "EndRoofComplex 0,0,0\r\n";
}

// The roof complex of N sides brought in through the main frame's script
// import, as the outside import tool hands a script over (best of three on
// this thread's processor time), with the planes and surfaces it made and a
// checksum of the surfaces' outlines, so that a quicker cut can be shown to
// leave the same roof.
void vRoofImportFigures(const std::vector<int>& aSizes)
{
    std::printf("\nImport of a roof complex of many sides through the design script\n");
    vStartProfileCache();
    double dLast = 0.0;
    int nLast = 0;
    for (int nSides : aSizes)
    {
        const CString strFolder = strBenchFolder("C:\\bench\\roof%d", nSides);
        CString strFile;
        strFile.Format("%s\\roof%d.kqi", (LPCTSTR)strFolder, nSides);
        const CString strScript = strRoofComplexScript(nSides);
        if (!KvWriteWholeFile(strFile, (LPCTSTR)strScript, size_t(strScript.GetLength())))
            std::printf("(THE ROOF'S SCRIPT WAS NOT WRITTEN)\n");
        double dImport = 1e30;
        INT_PTR nPlanes = 0, nSurfaces = 0, nPoints = 0;
        uint32_t nSum = 0;
        for (int i = 0; i < (nSides > 500 ? 1 : 3); ++i)
        {
            SHouseWindow house(strFolder);
            const double t0 = dThreadSeconds();
            vImportScript(house.pMain, strFile);
            dImport = std::min(dImport, dThreadSeconds() - t0);
            const CRRoofPlaneAr* pPlanes = house.pDoc->pGetRoofPlaneAr();
            nPlanes = pPlanes->GetSize();
            nSurfaces = nPoints = 0;
            nSum = 2166136261u;
            for (INT_PTR p = 0; p < pPlanes->GetSize(); ++p)
            {
                const auto* pPlane = static_cast<const CRRoofPlane*>(pPlanes->GetAt(p));
                for (int s = 0; s < pPlane->nGetSurfaceCount(); ++s)
                {
                    const CGPointArray& aOutline = pPlane->pGetSurface(s)->pGetPolygon();
                    ++nSurfaces;
                    nPoints += aOutline.GetSize();
                    if (aOutline.GetSize() > 0)
                        nSum = nChecksum(aOutline.GetData(), sizeof(CGPoint) * size_t(aOutline.GetSize()), nSum);
                }
            }
        }
        std::printf("import of a roof complex of %4d sides %10.3f ms (%lld planes, %lld surfaces, %lld outline "
                    "points, checksum %08x",
                    nSides, dImport * 1e3, (long long)nPlanes, (long long)nSurfaces, (long long)nPoints, nSum);
        if (nLast > 0)
            std::printf("; slope from %d %.2f", nLast, std::log(dImport / dLast) / std::log(double(nSides) / nLast));
        std::printf(")\n");
        dLast = dImport;
        nLast = nSides;
    }
}

// --- Printing the plan of a house ----------------------------------------------

// A house of N trusses in a window of the program's own child frame, its
// truss list beside the plan, the house's design files written as the
// program's passes write them; the plan printed to the PDF printer as the
// print command's PDF run prints it (no dialog: the PDF job names its file),
// beside a refill of the same truss list, which the print asked for once a
// print before the list learnt to keep a tree that shows what it did.
void vPrintFigures(const std::vector<int>& aSizes)
{
    std::printf("\nPrint of the plan of a house\n");
    vStartProfileCache();
    CSlopeSeries fit("the print (processor)");
    double dLast = 0.0;
    int nLast = 0;
    for (int nTrusses : aSizes)
    {
        const CString strFolder = strBenchFolder("C:\\bench\\print%d", nTrusses);
        SHouseWindow house(strFolder);
        CKapDoc* pDoc = house.pDoc;
        CChildFrame* pFrame = house.pFrame;
        vBuildHouse(pDoc, nTrusses);
        {
            CForcedDocScope forced(pDoc);
            CStringArray aMarks;
            vGetTrussMarks(*pDoc->pGetAllTrussAr(), aMarks);
            vWriteDesignNamesOfMarks(pDoc, aMarks, 0, nullptr, true);
        }
        pDoc->UpdateAllViews(nullptr);
        CKvTestDriver::PumpMessages();
        auto* pView = DYNAMIC_DOWNCAST(CKapView, pFrame->GetActiveView());
        CRListForm* pList = pFrame->pGetListForm();
        if (pView == nullptr || pList == nullptr)
        {
            std::printf("(NO PLAN VIEW OR TRUSS LIST)\n");
            break;
        }
        CStringArray aLeavesBefore;
        pList->vGetLeafTexts(aLeavesBefore);
        const double dPrint = dBestOnProcessor(3, [&] {
            pView->vPrintDrawing(true, false, 1, -9999, -9999);
            CKvTestDriver::PumpMessages();
        });
        const double dUpdate = dBestOnProcessor(3, [&] { pDoc->UpdateAllViews(nullptr); });
        const double dRefill = dBestOnProcessor(3, [&] { pList->vFillTree(pDoc); });
        CStringArray aLeavesAfter;
        pList->vGetLeafTexts(aLeavesAfter);
        bool bSame = aLeavesBefore.GetSize() == aLeavesAfter.GetSize();
        for (INT_PTR i = 0; bSame && i < aLeavesBefore.GetSize(); ++i)
            bSame = aLeavesBefore[i] == aLeavesAfter[i];
        CFileStatus status;
        const bool bPdf = CFile::GetStatus(strFolder + "\\Layout.pdf", status) != FALSE;
        std::printf("(%d trusses, %d leaves, %s, the list %s)\n", nTrusses, int(aLeavesAfter.GetSize()),
                    bPdf ? "PDF written" : "NO PDF WRITTEN", bSame ? "as before" : "CHANGED");
        // KV_BENCH_PICTURES=folder keeps the printed PDF there, so that a
        // quicker print can be shown to give the same pages.
        if (const char* pszFolder = std::getenv("KV_BENCH_PICTURES"); pszFolder != nullptr && bPdf)
            std::filesystem::copy_file(KvToHostPath(strFolder + "\\Layout.pdf"),
                                       std::string(pszFolder) + "/print" + std::to_string(nTrusses) + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
        vFigure("print of the plan to PDF (processor)", dPrint, "refill of the truss list", dRefill);
        vFigure("update of every view (processor)", dUpdate, "refill of the truss list", dRefill);
        std::printf("%-44s %10s     (%.4f ms per truss)\n", "", "", dPrint * 1e3 / nTrusses);
        if (nLast != 0)
            std::printf("%-44s %10.2f\n", "(slope of the print over the last size)",
                        std::log(dPrint / dLast) / std::log(double(nTrusses) / nLast));
        dLast = dPrint;
        nLast = nTrusses;
        fit.vAdd(nTrusses, dPrint);
    }
    fit.vPrintFit();
}

// --- The 3D frame of a house -----------------------------------------------------

// A designed common truss: its chords, webs and the design's outline, as the
// design program leaves them for the 3D model.
const char* const kpszHouseDesign =
    "[General]\r\nID=0\r\n[Geo_ZOL]\r\nOrigin=0\r\nSpan=6000\r\nPitch=30\r\nHeight=1844.1\r\nPoly_no=7\r\n"
    "Poly_1=45,4,0,0,3000,1732.1,3000,1844.1,0,112,0,1\r\n"
    "Poly_2=45,4,3000,1732.1,6000,0,6000,112,3000,1844.1,0,2\r\n"
    "Poly_3=45,4,0,0,6000,0,6000,97,0,97,0,4\r\n"
    "Poly_4=45,4,2030.2,116.6,1530.2,885.6,1469.8,846.4,1969.8,77.4,0,10\r\n"
    "Poly_5=45,4,2030.7,78.2,3030.7,1713.3,2969.3,1750.8,1969.3,115.8,0,10\r\n"
    "Poly_6=45,4,4030.7,115.8,3030.7,1750.8,2969.3,1713.3,3969.3,78.2,0,10\r\n"
    "Poly_7=45,4,4030.2,77.4,4530.2,846.4,4469.8,885.6,3969.8,116.6,0,10\r\n";

// The model pass's primitives as they reach the GL sink, the camera the
// frame had set up in OpenGL when the pass began, and how many calls of each
// kind the pass left between its vertices.
class CFrameCapture : public CGLRecorder
{
public:
    void vBegin(GLenum nMode) override
    {
        if (!m_bCamera)
        {
            glGetDoublev(GL_MODELVIEW_MATRIX, m_adModelView);
            glGetDoublev(GL_PROJECTION_MATRIX, m_adProjection);
            m_bCamera = true;
        }
        CGLRecorder::vBegin(nMode);
        m_aTextureAt.push_back(nBoundTexture);
    }
    void vVertex(double x, double y, double z) override
    {
        CGLRecorder::vVertex(x, y, z);
        // The batch gives a primitive's colour and normal after its begin:
        // the primitive has those its first vertex has.
        if (!aPrims.empty() && aPrims.back().aWorld.size() == 1)
        {
            aPrims.back().aColor = m_aColourNow;
            aPrims.back().vNormal = m_vNormalNow;
        }
    }
    void vNormal(double x, double y, double z) override
    {
        CGLRecorder::vNormal(x, y, z);
        m_vNormalNow = CGPoint(x, y, z);
        ++m_nNormals;
    }
    void vColor(double r, double g, double b) override { vColorAlpha(r, g, b, 1.0); }
    void vColorAlpha(double r, double g, double b, double a) override
    {
        CGLRecorder::vColorAlpha(r, g, b, a);
        m_aColourNow = {r, g, b, a};
    }
    void vTexCoord(double u, double v) override
    {
        CGLRecorder::vTexCoord(u, v);
        ++m_nTexCoords;
    }
    bool m_bCamera = false;
    // The texture bound when each primitive began.
    std::vector<unsigned int> m_aTextureAt;
    CGPoint m_vNormalNow;
    std::array<double, 4> m_aColourNow {1, 1, 1, 1};
    size_t m_nNormals = 0;
    size_t m_nTexCoords = 0;
    double m_adModelView[16] {};
    double m_adProjection[16] {};
};

// What the model's list holds besides its vertices, per frame: the calls of
// the pass between vertices, by kind, as they reached OpenGL.
void vPrintFrameCalls(const CFrameCapture& capture)
{
    std::map<std::string, size_t> mapCalls;
    for (const std::string& strEntry : capture.aLog)
        ++mapCalls[strEntry.substr(0, strEntry.find(' '))];
    auto nTake = [&](std::initializer_list<const char*> aNames) {
        size_t n = 0;
        for (const char* pszName : aNames)
        {
            const auto it = mapCalls.find(pszName);
            if (it != mapCalls.end())
            {
                n += it->second;
                mapCalls.erase(it);
            }
        }
        return n;
    };
    const size_t nTriangleRuns = size_t(capture.nCount(GL_TRIANGLES));
    const size_t nLineRuns = size_t(capture.nCount(GL_LINES));
    const size_t nPrimitives = nTake({"Begin"});
    const size_t nSwitches = nTake({"Enable", "Disable"});
    const size_t nMatrix = nTake({"Push", "Pop", "Translate", "Rotate"});
    const size_t nNames = nTake({"LoadName"});
    const size_t nColours = nTake({"Color"});
    const size_t nBinds = nTake({"BindTexture"});
    size_t nOther = 0;
    for (const auto& call : mapCalls)
        nOther += call.second;
    std::printf("(the model's list per frame: %zu primitives, %zu of them triangle runs and %zu line runs; "
                "%zu capability switches, %zu matrix calls, %zu picking names, %zu texture binds, %zu other state "
                "calls; %zu colours, %zu normals and %zu texture coordinates)\n",
                nPrimitives, nTriangleRuns, nLineRuns, nSwitches, nMatrix, nNames, nBinds, nOther, nColours,
                capture.m_nNormals, capture.m_nTexCoords);
}

// How a loop of the captured primitives draws them.
enum class ELoop
{
    // Plain triangles and plain lines in one display list: the least a GL
    // program drawing the same triangles does.
    nPlain,
    // The same, each primitive begun and ended where the program began and
    // ended it, in the program's order: what that order costs by itself.
    nProgramOrder,
    // In one run per state they were drawn in (lit or not, textured by
    // which texture, pushed back by the polygon offset or not), faces with
    // their texture coordinates and normals: the least a GL program drawing
    // the same picture does.
    nSamePicture,
};

GLuint nCompileMinimalList(const CFrameCapture& capture, ELoop nLoop, size_t& nTriangles, size_t& nLines)
{
    const bool bAsDrawn = nLoop == ELoop::nSamePicture;
    nTriangles = nLines = 0;
    // The state a primitive was drawn in, as far as the picture needs it:
    // the texture's name in the bits from the fourth up, the highest bit
    // for blending.
    auto nKey = [&](size_t i) {
        if (!bAsDrawn)
            return 0ull;
        const CGLPrimitive& prim = capture.aPrims[i];
        const bool bLit = prim.aEnabled.count(GL_LIGHTING) != 0;
        const bool bTextured = prim.aEnabled.count(GL_TEXTURE_2D) != 0;
        const bool bOffset = prim.aEnabled.count(GL_POLYGON_OFFSET_FILL) != 0;
        // Translucent faces (the walls) blend over what is drawn before them.
        const bool bBlended = prim.aEnabled.count(GL_BLEND) != 0;
        return (bBlended ? 1ull << 63 : 0ull) |
               (unsigned long long)(bTextured ? capture.m_aTextureAt[i] : 0) << 3 | (bTextured ? 4u : 0u) |
               (bLit ? 2u : 0u) | (bOffset ? 1u : 0u);
    };
    // The runs in the order the program first drew in each state: its
    // translucent walls go before the trusses, which then cover them.
    std::vector<unsigned long long> aKeys;
    for (size_t i = 0; i < capture.aPrims.size(); ++i)
        if (std::find(aKeys.begin(), aKeys.end(), nKey(i)) == aKeys.end())
            aKeys.push_back(nKey(i));
    auto vState = [&](unsigned long long nState) {
        if (!bAsDrawn)
            return;
        auto vSwitch = [](GLenum nCap, bool bOn) { bOn ? glEnable(nCap) : glDisable(nCap); };
        vSwitch(GL_LIGHTING, (nState & 2) != 0);
        vSwitch(GL_LIGHT0, (nState & 2) != 0);
        vSwitch(GL_TEXTURE_2D, (nState & 4) != 0);
        if ((nState & 4) != 0)
            glBindTexture(GL_TEXTURE_2D, GLuint((nState & ~(1ull << 63)) >> 3));
        vSwitch(GL_POLYGON_OFFSET_FILL, (nState & 1) != 0);
        glPolygonOffset(1.0f, 1.0f);
        // As the program draws translucent faces: blended by their alpha,
        // without writing depth.
        const bool bBlended = (nState >> 63) != 0;
        vSwitch(GL_BLEND, bBlended);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(bBlended ? GL_FALSE : GL_TRUE);
    };
    auto vFaces = [&](size_t p, unsigned long long nState) {
        const CGLPrimitive& prim = capture.aPrims[p];
        const auto& a = prim.aWorld;
        const bool bUV = bAsDrawn && (nState & 4) != 0 && prim.aUV.size() == a.size();
        // Lit as drawn: each vertex with the normal it was drawn with
        // (a batch of faces changes it from face to face).
        const bool bNormals = bAsDrawn && (nState & 2) != 0 && prim.aNormals.size() == a.size();
        auto vTriangle = [&](size_t i, size_t j, size_t k) {
            for (size_t n : {i, j, k}) {
                if (bUV)
                    glTexCoord2d(prim.aUV[n][0], prim.aUV[n][1]);
                if (bNormals)
                    glNormal3d(prim.aNormals[n].x, prim.aNormals[n].y, prim.aNormals[n].z);
                glVertex3d(a[n].x, a[n].y, a[n].z);
            }
            ++nTriangles;
        };
        glColor4d(prim.aColor[0], prim.aColor[1], prim.aColor[2], prim.aColor[3]);
        glNormal3d(prim.vNormal.x, prim.vNormal.y, prim.vNormal.z);
        switch (prim.nMode) {
        case GL_TRIANGLES:
            for (size_t i = 0; i + 2 < a.size(); i += 3)
                vTriangle(i, i + 1, i + 2);
            break;
        case GL_TRIANGLE_STRIP:
            for (size_t i = 0; i + 2 < a.size(); ++i)
                vTriangle(i, i + 1, i + 2);
            break;
        case GL_QUADS:
            for (size_t i = 0; i + 3 < a.size(); i += 4) {
                vTriangle(i, i + 1, i + 2);
                vTriangle(i, i + 2, i + 3);
            }
            break;
        case GL_POLYGON:
        case GL_TRIANGLE_FAN:
            for (size_t i = 1; i + 1 < a.size(); ++i)
                vTriangle(0, i, i + 1);
            break;
        default: break;
        }
    };
    auto vEdges = [&](size_t p) {
        const CGLPrimitive& prim = capture.aPrims[p];
        const auto& a = prim.aWorld;
        auto vLine = [&](size_t i, size_t j) {
            glVertex3d(a[i].x, a[i].y, a[i].z);
            glVertex3d(a[j].x, a[j].y, a[j].z);
            ++nLines;
        };
        if (bAsDrawn || nLoop == ELoop::nProgramOrder)
            glColor4d(prim.aColor[0], prim.aColor[1], prim.aColor[2], prim.aColor[3]);
        if (prim.nMode == GL_LINES)
            for (size_t i = 0; i + 1 < a.size(); i += 2)
                vLine(i, i + 1);
        else if (prim.nMode == GL_LINE_STRIP || prim.nMode == GL_LINE_LOOP) {
            for (size_t i = 0; i + 1 < a.size(); ++i)
                vLine(i, i + 1);
            if (prim.nMode == GL_LINE_LOOP && a.size() > 2)
                vLine(a.size() - 1, 0);
        }
    };
    auto bLines = [&](size_t p) {
        const GLenum n = capture.aPrims[p].nMode;
        return n == GL_LINES || n == GL_LINE_STRIP || n == GL_LINE_LOOP;
    };
    const GLuint nList = glGenLists(1);
    glNewList(nList, GL_COMPILE);
    if (nLoop == ELoop::nProgramOrder) {
        for (size_t p = 0; p < capture.aPrims.size(); ++p) {
            if (capture.aPrims[p].aWorld.empty())
                continue;
            glBegin(bLines(p) ? GL_LINES : GL_TRIANGLES);
            if (bLines(p))
                vEdges(p);
            else
                vFaces(p, 0);
            glEnd();
        }
    }
    else
        for (unsigned long long nState : aKeys) {
            vState(nState);
            glBegin(GL_TRIANGLES);
            for (size_t p = 0; p < capture.aPrims.size(); ++p)
                if (nKey(p) == nState)
                    vFaces(p, nState);
            glEnd();
            glBegin(GL_LINES);
            for (size_t p = 0; p < capture.aPrims.size(); ++p)
                if (nKey(p) == nState)
                    vEdges(p);
            glEnd();
        }
    // Depth written again, so that the next frame's clear reaches it.
    if (bAsDrawn)
        vState(0);
    glEndList();
    return nList;
}

// The frame's pixels as the window's viewport holds them.
std::vector<unsigned char> aFramePixels()
{
    GLint anViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, anViewport);
    std::vector<unsigned char> a(size_t(anViewport[2]) * size_t(anViewport[3]) * 4);
    glReadPixels(anViewport[0], anViewport[1], anViewport[2], anViewport[3], GL_RGBA, GL_UNSIGNED_BYTE, a.data());
    return a;
}

// Pixels not of the white background, and pixels of B unlike those of A.
void vComparePictures(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, size_t& nInked,
                      size_t& nDiffering)
{
    nInked = nDiffering = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        nInked += (b[i] != 255 || b[i + 1] != 255 || b[i + 2] != 255) ? 1 : 0;
        nDiffering += std::memcmp(&a[i], &b[i], 3) != 0 ? 1 : 0;
    }
}

// The house of N trusses, with its walls and roof, brought into the
// project through the import road as a user brings one in: a plan window
// of the program's own child frame on the project, active while the script
// comes in, stays open beside the 3D window as a user's does.
// KV_BENCH_DIRECT_HOUSES=1 builds the trusses alone and directly instead.
void vBringHouseInFor3D(CMainFrame* pMain, CKapDoc* pDoc, int nTrusses)
{
    if (bDirectHouses())
    {
        vAddHouseTrusses(pDoc, nTrusses);
        return;
    }
    pOpenProjectFrame(new CChildFrame, pMain, pDoc, RUNTIME_CLASS(CKapView), "Plan");
    vBuildHouse(pDoc, nTrusses);
}

// The pictures of the program and of both loops held against each other
// where the house fills the view: a house a thousand times longer than it
// is wide is a sliver in a view of all of it, whose few pixels cannot tell
// a lit picture from an unlit one. The camera comes closer to the view's
// centre along its line of sight until the house's width fills most of the
// window; its matrices are caught from the program's own pass there and
// the loops' lists drawn with them. After the timed frames, which keep
// their camera: the camera is put back and the model's list compiled anew.
struct SFilledPictures
{
    double dLarger = 1.0;
    size_t nInked = 0, nPlainInked = 0, nPlainUnlike = 0, nSameInked = 0, nSameUnlike = 0;
    uint32_t nChecksum = 0;
    void vPrint() const
    {
        std::printf("(drawn %.0f times larger, the house's width filling the view: the program's picture %zu pixels "
                    "inked; the plain loop's: %zu inked, %zu unlike the program's; the same-picture loop's: %zu "
                    "inked, %zu unlike; checksum %08x)\n",
                    dLarger, nInked, nPlainInked, nPlainUnlike, nSameInked, nSameUnlike, nChecksum);
    }
};

// KV_BENCH_PICTURES=folder keeps a 3D picture there as a PNG file.
void vKeep3DPicture(const std::vector<unsigned char>& aPixels, int nTrusses, const char* pszWhat)
{
    const char* pszFolder = std::getenv("KV_BENCH_PICTURES");
    GLint anViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, anViewport);
    if (pszFolder == nullptr || anViewport[2] <= 0 || anViewport[3] <= 0 ||
        aPixels.size() < size_t(anViewport[2]) * size_t(anViewport[3]) * 4)
        return;
    QImage image(anViewport[2], anViewport[3], QImage::Format_RGB32);
    // OpenGL's rows run from the bottom up.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const unsigned char* p = &aPixels[(size_t(image.height() - 1 - y) * image.width() + x) * 4];
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
        }
    image.save(QString::fromStdString(std::string(pszFolder) + "/frame3d" + std::to_string(nTrusses) + "-" +
                                      pszWhat + ".png"));
}

SFilledPictures filledPictures(CR3DView* pView, const double adProjection[16], GLuint nMinimal, GLuint nSamePicture,
                               int nTrusses)
{
    SFilledPictures filled;
    CRRenderer& r = pView->m_renderer;
    const double dTargetWas = r.m_adTarget[2];
    // The model stands 3 of its scaled units before the eye, in a view 40
    // degrees high; the house's span is 6 m, its roof on top: two and a
    // half spans across the view.
    const double dScale = r.dModelScale();
    const double dDistance = std::min(3.0, 2.5 * 6000.0 * dScale / (2.0 * std::tan(20.0 * M_PI / 180.0)));
    filled.dLarger = 3.0 / dDistance;
    r.m_adTarget[2] += (3.0 - dDistance) / dScale;
    // The program's matrices as its frames begin, which the loops replaced.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(adProjection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    r.vApplyModelOffset();
    CFrameCapture camera;
    r.vInvalidateLists();
    {
        CGLSinkScope scope(&camera);
        pView->vFulRender(pView->pGetContext());
    }
    r.vInvalidateLists();
    pView->vFulRender(pView->pGetContext());
    const std::vector<unsigned char> aProgram = aFramePixels();
    if (r.m_pLight != nullptr)
        vSetMaterial(r.m_pLight->m_afTruss);
    auto aLoop = [&](GLuint nList) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(camera.m_adProjection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(camera.m_adModelView);
        glCallList(nList);
        glFinish();
        return aFramePixels();
    };
    const std::vector<unsigned char> aPlain = aLoop(nMinimal);
    const std::vector<unsigned char> aSame = aLoop(nSamePicture);
    size_t nUnlike = 0;
    vComparePictures(aProgram, aProgram, filled.nInked, nUnlike);
    vComparePictures(aProgram, aPlain, filled.nPlainInked, filled.nPlainUnlike);
    vComparePictures(aProgram, aSame, filled.nSameInked, filled.nSameUnlike);
    filled.nChecksum = nChecksum(aProgram.data(), aProgram.size());
    vKeep3DPicture(aProgram, nTrusses, "program");
    vKeep3DPicture(aPlain, nTrusses, "plain");
    vKeep3DPicture(aSame, nTrusses, "same");
    r.m_adTarget[2] = dTargetWas;
    r.vInvalidateLists();
    return filled;
}

// One orbit frame of a house of N designed trusses in the program's 3D
// window: the model's display list compiled once, then frames drawn with the
// camera turned a step each, beside the minimal loop replaying the same
// triangles and lines from one list of plain triangles in the same context
// with the same camera, turned the same. Both on the clock's time: the
// rasteriser may draw on threads of its own.
void vFrame3DFigures(const std::vector<int>& aSizes)
{
    std::printf("\n3D orbit frame of a house\n");
    for (int nTrusses : aSizes)
    {
        const CString strFolder = strBenchFolder("C:\\bench\\frame3d%d", nTrusses);
        SMainWindow window;
        CMainFrame* pMain = window.pMain;
        pMain->MoveWindow(0, 0, 1000, 760);
        auto* pDoc = new CKapDoc;
        pDoc->SetPathName(strFolder + "\\house.kqp", FALSE);
        vBringHouseInFor3D(pMain, pDoc, nTrusses);
        for (int nMark = 1; nMark <= (nTrusses + 7) / 8; ++nMark)
        {
            CString strMark;
            strMark.Format("T%d", nMark);
            CFile file;
            if (file.Open(pDoc->strGetZqiPath(strMark), CFile::modeCreate | CFile::modeWrite))
                file.Write(kpszHouseDesign, (UINT)std::strlen(kpszHouseDesign));
        }
        // Each truss learns it is designed, as after the design program's
        // results came back.
        for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
            pDoc->pGetTrussAr()->pGetTruss(i)->vReadDesignState(pDoc);
        // A texture the bench's folders lack is said in a message box: it is
        // answered and its text printed instead of waiting for a user.
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        auto* pFrame = pOpenProjectFrame(new CKapMDIChildFrame, pMain, pDoc, RUNTIME_CLASS(CR3DView), "3D");
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            std::printf("(the program said: %s)\n", (const char*)box.strText);
        CKvTestDriver::Uninstall();
        auto* pView = DYNAMIC_DOWNCAST(CR3DView, pFrame->GetActiveView());
        if (pView == nullptr || !pView->bMakeCurrent())
        {
            std::printf("(NO 3D VIEW OR NO GL CONTEXT: run it under an X server)\n");
            break;
        }
        CRRenderer& r = pView->m_renderer;
        // The truss pass call by call, as before its batch: the checksum of
        // the picture must come out the same.
        if (std::getenv("KV_BENCH_CALL_BY_CALL") != nullptr)
            r.m_bBatchTrussPass = false;
        r.vComputeExtents(pDoc);
        r.vInvalidateLists();
        // What to show comes from the frame, as each of the window's frames has it.
        pView->vSetFrameOptions(pFrame);
        // Trusses and every layer shown, as the view's show menu leaves them,
        // so that the whole house is drawn.
        pView->m_pShowMode->vSetFlag(6, 1);
        pView->m_pShowMode->vSetFlag(26, 1);
        // The program's own pass, its primitives caught on the way to OpenGL.
        CFrameCapture capture;
        {
            CGLSinkScope scope(&capture);
            pView->vFulRender(pView->pGetContext());
        }
        r.vInvalidateLists();
        size_t nTriangles = 0, nLines = 0, nSameTriangles = 0, nSameLines = 0, nOrderTriangles = 0, nOrderLines = 0;
        const GLuint nMinimal = nCompileMinimalList(capture, ELoop::nPlain, nTriangles, nLines);
        const GLuint nProgramOrder = nCompileMinimalList(capture, ELoop::nProgramOrder, nOrderTriangles, nOrderLines);
        const GLuint nSamePicture = nCompileMinimalList(capture, ELoop::nSamePicture, nSameTriangles, nSameLines);
        // The list compiled once, as the first frame after an update does.
        const double dCompile = dBest(1, [&] { pView->vFulRender(pView->pGetContext()); });
        constexpr int nFrames = 10;
        const double dStartAzimuth = r.dAzimuth;
        auto vProgramFrames = [&] {
            for (int i = 0; i < nFrames; ++i)
            {
                r.dAzimuth = dStartAzimuth + 9.0 * (i + 1);
                pView->vFulRender(pView->pGetContext());
            }
        };
        const double* c = r.m_adCentre;
        auto vMinimalFrame = [&](GLuint nList, int i) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixd(capture.m_adProjection);
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixd(capture.m_adModelView);
            glTranslated(c[0], c[1], c[2]);
            glRotated(9.0 * (i + 1), 0.0, 0.0, 1.0);
            glTranslated(-c[0], -c[1], -c[2]);
            glCallList(nList);
            glFinish();
        };
        auto vLoopFrames = [&](GLuint nList) {
            // The material the trusses are lit with, as the model's list
            // sets it before them (the program's frame sets its default).
            // What the loops change is put back for the program's next frame,
            // which starts from the state its last frame left.
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            if (r.m_pLight != nullptr)
                vSetMaterial(r.m_pLight->m_afTruss);
            for (int i = 0; i < nFrames; ++i)
                vMinimalFrame(nList, i);
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPopMatrix();
            glPopAttrib();
        };
        // The program and the loops take turns, run after run, so that a
        // change in the machine's load between them does not show as a
        // change of their ratio; the best run of each counts.
        constexpr int nRounds = 5;
        double dProgram = 1e30, dMinimal = 1e30, dOrder = 1e30, dSame = 1e30;
        std::vector<unsigned char> aMinimal, aOrder, aSame;
        for (int nRound = 0; nRound < nRounds; ++nRound)
        {
            dProgram = std::min(dProgram, dBest(1, vProgramFrames) / nFrames);
            dMinimal = std::min(dMinimal, dBest(1, [&] { vLoopFrames(nMinimal); }) / nFrames);
            aMinimal = aFramePixels();
            dOrder = std::min(dOrder, dBest(1, [&] { vLoopFrames(nProgramOrder); }) / nFrames);
            aOrder = aFramePixels();
            dSame = std::min(dSame, dBest(1, [&] { vLoopFrames(nSamePicture); }) / nFrames);
            aSame = aFramePixels();
        }
        // The program's picture at the last turn, to hold the loops' pictures against.
        r.dAzimuth = dStartAzimuth + 9.0 * nFrames;
        pView->vFulRender(pView->pGetContext());
        const std::vector<unsigned char> aProgram = aFramePixels();
        r.dAzimuth = dStartAzimuth;
        const SFilledPictures filled = filledPictures(pView, capture.m_adProjection, nMinimal, nSamePicture, nTrusses);
        for (GLuint nList : {nMinimal, nProgramOrder, nSamePicture})
            glDeleteLists(nList, 1);
        size_t nInked = 0, nDiffering = 0;
        vComparePictures(aProgram, aProgram, nInked, nDiffering);
        std::printf("(the program's picture at the last turn: %zu pixels inked", nInked);
        vComparePictures(aProgram, aMinimal, nInked, nDiffering);
        std::printf("; the plain loop's: %zu inked, %zu unlike the program's", nInked, nDiffering);
        vComparePictures(aProgram, aOrder, nInked, nDiffering);
        std::printf("; the program-order loop's: %zu inked, %zu unlike", nInked, nDiffering);
        vComparePictures(aProgram, aSame, nInked, nDiffering);
        std::printf("; the same-picture loop's: %zu inked, %zu unlike; checksum %08x)\n", nInked, nDiffering,
                    nChecksum(aProgram.data(), aProgram.size()));
        filled.vPrint();
        size_t nPrimitives = 0;
        for (const CGLPrimitive& prim : capture.aPrims)
            nPrimitives += prim.aWorld.empty() ? 0 : 1;
        std::printf("(%d trusses: %zu primitives begun and ended by the program, %zu triangles and %zu lines)\n",
                    nTrusses, nPrimitives, nTriangles, nLines);
        vPrintFrameCalls(capture);
        std::printf("%-44s %10.3f ms\n", "first frame, compiling the model's list", dCompile * 1e3);
        vFigure("orbit frame from the model's list", dProgram, "the same triangles and lines", dMinimal);
        vFigure("orbit frame from the model's list", dProgram, "the same, begun and ended as the program", dOrder);
        vFigure("orbit frame from the model's list", dProgram, "the same picture (lit, by state)", dSame);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The program's folders and settings live in a folder of the run's own.
    // Under $TMPDIR when it is set, so that a run can be put on another
    // file system (a memory one shows the program's own work apart from
    // the disk's).
    const char* pszTemp = std::getenv("TMPDIR");
    std::string strTemplate = std::string(pszTemp != nullptr && *pszTemp ? pszTemp : "/tmp") + "/kvbenchXXXXXX";
    const char* pszMade = mkdtemp(strTemplate.data());
    if (pszMade == nullptr)
    {
        std::printf("(NO FOLDER COULD BE MADE FOR THE RUN in %s)\n", strTemplate.c_str());
        return 1;
    }
    const std::string strFolder = pszMade;
    // Its temporary folder too: the job folder of an opened package lies in
    // it, and two runs at once must not unpack into the same one.
    for (const char* pszVar : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KAPVIEWER_DRIVES", "TMPDIR"})
        setenv(pszVar, (strFolder + "/" + pszVar).c_str(), 1);
    for (const char* pszDrive : {"/KAPVIEWER_DRIVES/c", "/TMPDIR"})
        std::filesystem::create_directories(strFolder + pszDrive);
    // A user's program has its settings files from its first start on; a
    // missing one would have every settings read look for it by case.
    std::filesystem::create_directories(strFolder + "/XDG_CONFIG_HOME/kapviewer");
    for (const char* pszIni : {"KapViewer.ini", "KapViewerSetup.ini"})
        std::ofstream(strFolder + "/XDG_CONFIG_HOME/kapviewer/" + pszIni, std::ios::binary) << "[TORVANE]\r\n";
    // The program's resources, as its start loads them: the main frame then
    // has its bars, the status bar's info pane among them, which shows the
    // tip of the object under the pointer.
    if (HMODULE hResources = LoadLibrary("KapViewer_Brel.dll"))
        AfxSetResourceHandle(hResources);
    else
        std::printf("(THE PROGRAM'S RESOURCES WERE NOT FOUND: the main frame has no bars)\n");
    const std::string strWhich = argc > 1 ? argv[1] : "all";
    // "plan N" draws plans of N objects only.
    if (strWhich == "all" || strWhich == "plan")
        // Through the program's default OpenGL 2D path, then with it off.
        for (BYTE bOpenGL : {1, 0})
        {
            theBenchApp.m_bUseOpenGL2D = bOpenGL;
            vPlanFigures(argc > 2 ? std::vector<int>{std::atoi(argv[2])} : std::vector<int>{1000, 10000, 100000});
        }
    // "pointer N": hover and band moves through the toolkit on N objects.
    if (strWhich == "all" || strWhich == "pointer")
        for (BYTE bOpenGL : {1, 0})
        {
            theBenchApp.m_bUseOpenGL2D = bOpenGL;
            vPointerFigures(argc > 2 && strWhich == "pointer" ? std::atoi(argv[2]) : 100000);
        }
    // "pass record N", "pass redraw N" or "pass replay N": ten passes of one kind over a plan
    // of N objects and nothing else, for a profiler to compare.
    // "pass redraw N off": the same with OpenGL 2D off.
    if (strWhich == "pass" && argc > 3)
    {
        if (argc > 4 && std::string(argv[4]) == "off")
            theBenchApp.m_bUseOpenGL2D = 0;
        vPassesForProfiler(std::string(argv[2]) == "record", std::atoi(argv[3]), std::string(argv[2]) == "replay");
    }
    // "opens N": twenty opens of a project of N lines, for a profiler.
    if (strWhich == "opens" && argc > 2)
        vOpensForProfiler(std::atoi(argv[2]));
    if (strWhich == "all" || strWhich == "lines")
        vLineFigures();
    if (strWhich == "all" || strWhich == "settings")
        vSettingsFigures(strFolder);
    // "project N" saves and opens a project of N lines only; the three sizes
    // show whether the time grows with the number of objects alone.
    if (strWhich == "all" || strWhich == "project")
        for (int nLines : argc > 2 && strWhich == "project" ? std::vector<int>{std::atoi(argv[2])}
                                                             : std::vector<int>{10000, 50000, 100000})
            vProjectFigures(nLines);
    // "designfiles N": the design files of a house of N trusses only.
    if (strWhich == "all" || strWhich == "designfiles")
        vDesignFileFigures(argc > 2 && strWhich == "designfiles" ? std::vector<int>{std::atoi(argv[2])}
                                                                 : std::vector<int>{16, 166, 1666, 5000});
    // "houseopen N": the open of a house package of N trusses only.
    if (strWhich == "all" || strWhich == "houseopen")
        vHouseOpenFigures(argc > 2 && strWhich == "houseopen" ? std::vector<int>{std::atoi(argv[2])}
                                                               : std::vector<int>{16, 166, 1666, 5000});
    // "package N": the package of a house of N trusses opened and saved as the user does only.
    if (strWhich == "all" || strWhich == "package")
        vPackageFigures(argc > 2 && strWhich == "package" ? std::vector<int>{std::atoi(argv[2])}
                                                           : std::vector<int>{16, 166, 1666, 5000});
    // "packageopens N": ten opens of that package as the user opens it, for a profiler.
    if (strWhich == "packageopens" && argc > 2)
        vPackageOpensForProfiler(std::atoi(argv[2]));
    // "houseopens N": ten opens of a house package of N trusses, for a profiler.
    if (strWhich == "houseopens" && argc > 2)
        vHouseOpensForProfiler(std::atoi(argv[2]));
    // "modelupdate N": the model update after an edit, a house of N trusses only.
    if (strWhich == "all" || strWhich == "modelupdate")
        vModelUpdateFigures(argc > 2 && strWhich == "modelupdate" ? std::vector<int>{std::atoi(argv[2])}
                                                                 : std::vector<int>{16, 166, 1666, 5000});
    // "removals N": the trusses of a house of N trusses taken out again only.
    if (strWhich == "all" || strWhich == "removals")
        vRemovalFigures(argc > 2 && strWhich == "removals" ? std::vector<int>{std::atoi(argv[2])}
                                                           : std::vector<int>{166, 1666, 5000});
    // "houseimport N": the import of a house of N trusses only.
    if (strWhich == "all" || strWhich == "houseimport")
        vHouseImportFigures(argc > 2 && strWhich == "houseimport" ? std::vector<int>{std::atoi(argv[2])}
                                                                  : std::vector<int>{16, 166, 1666, 5000});
    // "roofimport N": the import of a roof complex of N sides only.
    if (strWhich == "all" || strWhich == "roofimport")
        vRoofImportFigures(argc > 2 && strWhich == "roofimport" ? std::vector<int>{std::atoi(argv[2])}
                                                                : std::vector<int>{250, 500, 1000, 2000});
    // "print N": the print of the plan of a house of N trusses only.
    if (strWhich == "all" || strWhich == "print")
        vPrintFigures(argc > 2 && strWhich == "print" ? std::vector<int>{std::atoi(argv[2])}
                                                      : std::vector<int>{16, 166, 1666, 5000});
    // "frame3d N": the 3D orbit frame of a house of N trusses only.
    if (strWhich == "all" || strWhich == "frame3d")
        vFrame3DFigures(argc > 2 && strWhich == "frame3d" ? std::vector<int>{std::atoi(argv[2])}
                                                          : std::vector<int>{166, 1666});
    // "designfilepasses N": ten writes of the design files of a house of N trusses, for a profiler.
    if (strWhich == "designfilepasses" && argc > 2)
        vDesignFilePassesForProfiler(std::atoi(argv[2]));
    // "loadtransfer N": the model update with load transfer on, a house of N trusses only.
    if (strWhich == "all" || strWhich == "loadtransfer")
        vModelUpdateFigures(argc > 2 && strWhich == "loadtransfer" ? std::vector<int>{std::atoi(argv[2])}
                                                                    : std::vector<int>{16, 166, 1666, 5000},
                            true);
    std::filesystem::remove_all(strFolder);
    return 0;
}
