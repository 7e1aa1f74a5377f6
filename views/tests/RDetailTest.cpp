// Details of the printed page: their stored form by format, their frame and
// mapping on the page, the scale dialog's limits, the document's own detail
// and how a detail's layers follow the project's after a layer sheet.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "views/KapView.h"
#include "views/RDetail.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <cmath>
#include <limits>
#include <vector>

namespace kv_rdetailtest
{
// Notes the mapping and clip a pass hands to the objects it draws.
class CMappingProbe : public CRObject
{
public:
    // Copies the mapping and clip instead of keeping pointers, so that a test can read them after
    // the pass and its context are gone.
    void vDraw(CDC*, CRDrawContext* pContext, int nMode, int) override
    {
        ++m_nDraws;
        m_nMode = nMode;
        m_nContextKind = pContext->nGetOutputKind();
        m_transform = *pContext->pGetTransform();
        m_rcClip = pContext->rcGetClip();
        m_nLayer = pContext->iGetCurrentLayer();
    }
    int m_nDraws = 0;
    int m_nMode = -1;
    int m_nContextKind = -1;
    CRViewTransform m_transform;
    CGRect m_rcClip;
    int m_nLayer = -1;
};

// The display flag of drawing objects.
constexpr int nShowDrawingObjects = 44;

// A line that registers with the view's snap buffer as drawing objects do.
class CRegisteredLine : public CRObject
{
public:
    CRegisteredLine(const CGPoint& a, const CGPoint& b) : m_a(a), m_b(b) {}
    void vDraw(CDC*, CRDrawContext* pContext, int nMode, int) override
    {
        // Snap collection and the object have to be set before the line is drawn, so that the line
        // is registered under this object.
        pContext->bSetCollectSnap(true);
        pContext->pSetObject(this, nMode);
        pContext->vLine(m_a, m_b);
    }
    CGPoint m_a, m_b;
};

class DetailTest : public RuntimeDriverTest
{
protected:
    // Returns a bare pointer that the caller has to place: the tests hold it in a unique_ptr or
    // give it to the document with vAddDetail.
    CRDetail* pMakeDetail(const RECT& rcPage, const CGRect& rcWorld)
    {
        return new CRDetail(rcPage, rcWorld, &m_showMode, &m_layers);
    }
    CKapDoc m_doc;
    CRShowMode m_showMode;
    CRLayers m_layers;
};

TEST_F(DetailTest, TheStoredFormFollowsTheFormat)
{
    // Flag 5 and the layer "Roof" are marks that the project does not have, so finding them after
    // loading proves that the detail's own settings were stored.
    m_showMode.vSetFlag(5, 1);
    const int nExtra = m_layers.nAddLayer("Roof", false);
    CRDetail detail({100, 200, 300, 400}, CGRect(0.0, 800.0, 1000.0, 0.0), &m_showMode, &m_layers);
    detail.m_dScale = 20.4;
    detail.m_nCurrentLayer = nExtra;

    // 262 stores no settings and a whole scale, 300 adds the settings, and 589 keeps the decimals
    // too. So 20.4 comes back as 20, 20 and 20.4.
    struct Case
    {
        short nFormat;
        double dScaleBack;
        bool bOwnSettings;
    } const aCases[] = {{262, 20.0, false}, {300, 20.0, true}, {589, 20.4, true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { detail.Serialize(ar); });
        CRDetail back;
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
        EXPECT_EQ(back.m_rcPage.left, 100);
        EXPECT_EQ(back.m_rcPage.bottom, 400);
        EXPECT_DOUBLE_EQ(back.m_rcWorld.right, 1000.0);
        EXPECT_DOUBLE_EQ(back.m_dScale, c.dScaleBack);
        // Without settings of its own the detail takes the project's layers.
        EXPECT_EQ(back.m_pLayers->strGetLayerName(nExtra) == "Roof", c.bOwnSettings);
        EXPECT_EQ(back.m_pShowMode->nGetFlag(5), c.bOwnSettings ? 1 : 0);
        EXPECT_EQ(back.m_nCurrentLayer, c.bOwnSettings ? nExtra : 0);
    }
    // Format 262: page rectangle, world rectangle and a whole scale only.
    EXPECT_EQ(aStoreInDoc(m_doc, 262, [&](CArchive& ar) { detail.Serialize(ar); }).size(), 16u + 32u + 4u);
}

TEST_F(DetailTest, AShortPageRectangleEndsTheRead)
{
    // Twelve bytes hold three of the four page coordinates, so the read runs out within the first
    // rectangle. It has to end in an exception and not in a half-filled detail.
    std::vector<BYTE> aBytes(12, 0);
    CRDetail back;
    bool bEndOfFile = false;
    try
    {
        bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        bEndOfFile = e->m_cause == CArchiveException::endOfFile;
        // The exception is thrown as a pointer, so whoever catches it must release it, after
        // reading its cause.
        e->Delete();
    }
    EXPECT_TRUE(bEndOfFile);
}

TEST_F(DetailTest, TheFrameShowsTheWorldAtTheDetailsScale)
{
    // A new detail has scale 50, and the page counts ten units for each world unit at 1:1. So 1000
    // × 10 / 50 = 200 wide and 500 × 10 / 50 = 100 high, round the page rectangle's middle at x =
    // 200. The frame's top is the larger number, since y grows upward there.
    std::unique_ptr<CRDetail> pDetail(pMakeDetail({0, 0, 400, 200}, CGRect(0.0, 500.0, 1000.0, 0.0)));
    RECT rc = pDetail->rcGetFrame();
    EXPECT_EQ(rc.right - rc.left, 200) << "1000 units at 1:50";
    EXPECT_EQ(rc.top - rc.bottom, 100);
    EXPECT_EQ((rc.left + rc.right) / 2, 200);

    // A damaged file's rectangles of any size give a frame at the edge of
    // the device, never an overflow.
    const double dInf = std::numeric_limits<double>::infinity();
    // The largest and smallest page coordinates, infinite and undefined world limits, and finite
    // limits whose width, 2e308, is itself beyond a double.
    const struct
    {
        RECT rcPage;
        CGRect rcWorld;
    } aHostile[] = {
        {{2147483647, 2147483647, 2147483647, 2147483647}, CGRect(0.0, 500.0, 1000.0, 0.0)},
        {{-2147483647 - 1, 0, -2147483647 - 1, 0}, CGRect(-dInf, dInf, dInf, -dInf)},
        {{0, 0, 400, 200}, CGRect(std::nan(""), std::nan(""), std::nan(""), std::nan(""))},
        {{0, 0, 400, 200}, CGRect(-1e308, 1e308, 1e308, -1e308)},
    };
    for (const auto& c : aHostile)
    {
        std::unique_ptr<CRDetail> pHostile(pMakeDetail(c.rcPage, c.rcWorld));
        const RECT rcFrame = pHostile->rcGetFrame();
        // The size is taken as a double because the smallest LONG has no positive counterpart.
        for (LONG n : {rcFrame.left, rcFrame.top, rcFrame.right, rcFrame.bottom})
            EXPECT_LE(std::abs(double(n)), 1.0e9);
    }

    // The rectangle keeps its size of 400 by 200, so centred at 1000 it runs from 800 to 1200
    // across and from 900 to 1100 down. The move by -10 and 5 then gives right 1190 and top 905.
    pDetail->vCentreAt({1000, 1000});
    EXPECT_EQ(pDetail->m_rcPage.left, 800);
    EXPECT_EQ(pDetail->m_rcPage.bottom, 1100);
    pDetail->vMoveBy({-10, 5});
    EXPECT_EQ(pDetail->m_rcPage.right, 1190);
    EXPECT_EQ(pDetail->m_rcPage.top, 905);
    EXPECT_TRUE(pDetail->rcGetWorldRect().bIsNull()) << "the second world rectangle starts empty";

    // The document's own detail moves the drawing on the paper instead.
    CRDocAsDetail* pDocDetail = m_doc.pGetDocAsDetail();
    ASSERT_NE(pDocDetail, nullptr);
    // Two moves in a row must add up: 7 + 1 = 8 and -3 + 1 = -2. They land in the document's print
    // offset.
    pDocDetail->vMoveBy({7, -3});
    pDocDetail->vMoveBy({1, 1});
    EXPECT_EQ(m_doc.m_nPrintOffsetX, 8);
    EXPECT_EQ(m_doc.m_nPrintOffsetY, -2);
    EXPECT_EQ(pDocDetail->m_nContextSubMenu, 1);
}

TEST_F(DetailTest, DrawingMapsTheWorldCentreToThePageCentreAtTenUnitsPerScale)
{
    CKapView view;
    // An MFC document deletes itself when its last view is removed. This one is a member of the
    // fixture and must not, and the view on the stack has to be removed before it goes out of
    // scope.
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    auto* pProbe = new CMappingProbe;
    m_doc.pGetDrawingList(0)->AddTail(pProbe);
    const int nLayer = m_layers.nAddLayer("Detail", false);
    m_showMode.vSetFlag(nShowDrawingObjects, 1);
    // The page rectangle's middle is (2000, 1100) and the world rectangle's (500, 200); these are
    // the offset and origin that the probe must see.
    m_doc.vAddDetail(pMakeDetail({1000, 600, 3000, 1600}, CGRect(-500.0, 700.0, 1500.0, -300.0)));
    static_cast<CRDetail*>(m_doc.pGetDetailAr()->GetAt(0))->m_nCurrentLayer = nLayer;

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Remembered because the view must be back on this same mapping object after the details have
    // been drawn.
    CRViewTransform* pViewTransform = view.pCurTransform;
    for (const int nEnlarge : {0, 1})
    {
        SCOPED_TRACE(nEnlarge);
        vSetSetting(1, 11, nEnlarge);
        CRDrawContext caller(&dc, &view, CRDrawContext::OUTPUT_PRINTER);
        m_doc.vDrawDetails(&dc, &caller, CRDrawContext::OUTPUT_PRINTER);
        // Without the setting the factor is 10 / 50 = 0.2. With it the scale is multiplied by
        // 1.4142, which gives 10 / 70.71, about 0.1414.
        EXPECT_NEAR(pProbe->m_transform.dScaleX, nEnlarge ? 10.0 / (50.0 * 1.4142) : 0.2, 1e-9);
        EXPECT_EQ(pProbe->m_transform.ptOffset.x, 2000);
        EXPECT_EQ(pProbe->m_transform.ptOffset.y, 1100);
        EXPECT_DOUBLE_EQ(pProbe->m_transform.ptOrigin.x, 500.0);
        EXPECT_DOUBLE_EQ(pProbe->m_transform.ptOrigin.y, 200.0);
        // The clip reaches 1000 units beyond the world rectangle: left from -500 to -1500 and top
        // from 700 to 1700. It is the same with and without the setting.
        EXPECT_DOUBLE_EQ(pProbe->m_rcClip.left, -1500.0);
        EXPECT_DOUBLE_EQ(pProbe->m_rcClip.top, 1700.0);
        EXPECT_EQ(pProbe->m_nContextKind, CRDrawContext::OUTPUT_PRINTER);
        EXPECT_EQ(pProbe->m_nLayer, nLayer);
        EXPECT_EQ(view.pCurTransform, pViewTransform) << "the view keeps its own mapping";
    }
    // One draw for each of the two passes: the detail must not draw an object twice.
    EXPECT_EQ(pProbe->m_nDraws, 2);
    m_doc.RemoveView(&view);
}

TEST_F(DetailTest, ADetailInksItsPlaceOnAPageInTenthsOfAMillimetre)
{
    CKapView view;
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    m_showMode.vSetFlag(nShowDrawingObjects, 1);
    // A line across the middle of the detail's world rectangle, which the
    // detail shows 100 mm from the page's left edge and 60 mm down.
    m_doc.pGetDrawingList(0)->AddTail(new CRegisteredLine(CGPoint(-400, 200), CGPoint(1400, 200)));
    m_doc.vAddDetail(pMakeDetail({800, 500, 1200, 700}, CGRect(-500.0, 700.0, 1500.0, -300.0)));

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // A new memory DC holds a bitmap of a single pixel, so one of real size is needed before any
    // ink can be read back.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 600, 400));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CRect rcAll(0, 0, 600, 400);
    // Filled while the DC still counts in pixels; in MM_LOMETRIC the same numbers would mean
    // tenths of a millimetre with y pointing up.
    dc.FillSolidRect(&rcAll, RGB(255, 255, 255));
    dc.SetMapMode(MM_LOMETRIC);
    CRDrawContext caller(&dc, &view, CRDrawContext::OUTPUT_PRINTER);
    m_doc.vDrawDetails(&dc, &caller, CRDrawContext::OUTPUT_PRINTER);
    dc.SetMapMode(MM_TEXT);

    // The middle of the page rectangle, 100 mm across and 60 mm down; y is negative because
    // MM_LOMETRIC counts upward from the top edge.
    POINT ptMiddle = {1000, -600};
    dc.SetMapMode(MM_LOMETRIC);
    dc.LPtoDP(&ptMiddle);
    dc.SetMapMode(MM_TEXT);
    bool bInked = false;
    // Looks three pixels to either side, which leaves room for rounding between tenths of a
    // millimetre and pixels.
    for (int y = ptMiddle.y - 3; y <= ptMiddle.y + 3; ++y)
        bInked = bInked || dc.GetPixel(ptMiddle.x, y) != RGB(255, 255, 255);
    EXPECT_TRUE(bInked) << "the line runs through the middle of the detail";
    // The bitmap is declared after the DC and so destroyed before it; it must not still be
    // selected then.
    dc.SelectObject(pOld);
    m_doc.RemoveView(&view);
}

TEST_F(DetailTest, TheDocumentsExtentAsADetailIsMeasuredWithTheDetailsSettings)
{
    CKapView view;
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    m_doc.pGetDrawingList(0)->AddTail(new CRegisteredLine(CGPoint(0, 0), CGPoint(1000, 500)));
    const CGRect rcViewExtent = view.rcExtents;
    CRDocAsDetail* pDocDetail = m_doc.pGetDocAsDetail();
    // With following switched off, the detail's own display flags decide what is measured, and the
    // next line turns drawing objects on there.
    pDocDetail->m_bFollowView = 0;
    pDocDetail->m_pShowMode->vSetFlag(nShowDrawingObjects, 1);
    CGRect rc;
    view.vMeasureDetailExtents(rc, pDocDetail);
    // The line is 1000 wide and 500 high, so the margins are 100 and 50: left -100, right 1100,
    // top 550.
    EXPECT_DOUBLE_EQ(rc.left, -100.0) << "a tenth of the size as margin";
    EXPECT_DOUBLE_EQ(rc.top, 550.0);
    EXPECT_DOUBLE_EQ(view.rcDetailExtents.right, 1100.0);
    EXPECT_DOUBLE_EQ(view.rcExtents.right, rcViewExtent.right) << "the view's own extent stays";

    // Drawing objects hidden: nothing is measured and the default area applies.
    pDocDetail->m_pShowMode->vSetFlag(nShowDrawingObjects, 0);
    view.vMeasureDetailExtents(rc, pDocDetail);
    EXPECT_DOUBLE_EQ(rc.left, -20000.0);
    m_doc.RemoveView(&view);
}

// A registered line of its own layer, drawn only where the layer shows.
class CLayeredLine : public CRegisteredLine
{
public:
    CLayeredLine(const CGPoint& a, const CGPoint& b, int nLayer) : CRegisteredLine(a, b) { vSetLayer(nLayer); }
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override
    {
        // A line whose layer is hidden returns before it registers, and so adds nothing to the
        // measured extent.
        if (pContext->bLayerVisible(nGetLayer()))
            CRegisteredLine::vDraw(pDC, pContext, nMode, nPass);
    }
};

TEST_F(DetailTest, TheDocumentsExtentAsADetailLeavesOutTheLayersItsPrintDoesNotShow)
{
    CKapView view;
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    CRDocAsDetail* pDocDetail = m_doc.pGetDocAsDetail();
    pDocDetail->m_bFollowView = 0;
    pDocDetail->m_pShowMode->vSetFlag(nShowDrawingObjects, 1);
    CRLayers* pLayers = pDocDetail->pGetLayers();
    const int nRoof = pLayers->nAddLayer("Roof", false);
    // Only the current layer is to show, and the next line makes that "Roof"; the line on layer 0
    // is then out of the print.
    pLayers->vSetCurrentOnly(true);
    pDocDetail->m_nCurrentLayer = nRoof;
    m_doc.pGetDrawingList(0)->AddTail(new CLayeredLine(CGPoint(0, 0), CGPoint(1000, 500), nRoof));
    // Far away on another layer, which the printed sheet does not show.
    m_doc.pGetDrawingList(0)->AddTail(new CLayeredLine(CGPoint(50000, 0), CGPoint(51000, 500), 0));
    CGRect rc;
    view.vMeasureDetailExtents(rc, pDocDetail);
    EXPECT_DOUBLE_EQ(rc.left, -100.0);
    // 1000 plus the margin of 100. Had the far line been counted, the right edge would lie beyond
    // 51000.
    EXPECT_DOUBLE_EQ(rc.right, 1100.0);
    m_doc.RemoveView(&view);
}

TEST_F(DetailTest, ScaleDialogKeepsTheScaleBetweenOneAndTenThousand)
{
    std::unique_ptr<CRDetail> pDetail(pMakeDetail({0, 0, 10, 10}, CGRect(0.0, 1.0, 1.0, 0.0)));
    CKvTestDriver::AnswerDialog(CRScaleDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRScaleDlg::IDC_SCALE), CString("50"));
        // One value just outside each end of the allowed range of 1 to 10000.
        for (const char* pszRefused : {"0.5", "10001"})
        {
            s.SetText(CRScaleDlg::IDC_SCALE, pszRefused);
            // The answer to the warning must be waiting before Ok is pressed, since the warning
            // opens during that call. The dialog then stays open, and the same script goes on to
            // enter 125.
            CKvTestDriver::AnswerMessageBox("", IDOK);
            s.Ok();
            EXPECT_FALSE(s.IsEnded()) << pszRefused;
        }
        s.SetText(CRScaleDlg::IDC_SCALE, "125");
        s.Ok();
    });
    EXPECT_TRUE(pDetail->bEditScale(nullptr));
    EXPECT_DOUBLE_EQ(pDetail->m_dScale, 125.0);

    CKvTestDriver::AnswerDialog(CRScaleDlg::IDD, [&](CKvDialogScript& s) {
        s.SetText(CRScaleDlg::IDC_SCALE, "10");
        s.Cancel();
    });
    // Cancel answers false and leaves the 125 of the first run, although 10 had been typed.
    EXPECT_FALSE(pDetail->bEditScale(nullptr));
    EXPECT_DOUBLE_EQ(pDetail->m_dScale, 125.0);
}

TEST_F(DetailTest, LayersFollowTheProjectAfterItsLayerSheet)
{
    CRLayers* pProject = m_doc.pGetLayers();
    const int nKept = pProject->nAddLayer("Kept", false);
    const int nGone = pProject->nAddLayer("Gone", false);
    const int nBackGone = pProject->nAddLayer("Old plan", true);
    // The detail gets its own copy of the layers as they stand now, with all three layers. It has
    // to be made before the changes below, which it must not see until they are applied.
    CRDetail* pDetail = new CRDetail({0, 0, 10, 10}, CGRect(0.0, 1.0, 1.0, 0.0), &m_showMode, pProject);
    m_doc.vAddDetail(pDetail);
    // Hidden in the detail alone. The project's layer is made visible below, so the two differ and
    // the check can tell whose visibility was kept.
    pDetail->m_pLayers->vSetLayer(nKept, "Kept", false, false);
    pDetail->m_nCurrentLayer = nGone;

    const int nNew = pProject->nAddLayer("New", false);
    pProject->vSetLayer(nNew, "New", false, false);
    pProject->bRemoveLayer(nGone);
    pProject->bRemoveLayer(nBackGone);
    pProject->vSetLayer(nKept, "Kept renamed", true, false);
    // This brings the details in line with the project. Removed layers go, names are taken over,
    // and a detail whose current layer was removed moves to nKept.
    m_doc.vApplyLayerChoice(nKept);

    CRLayers& own = *pDetail->m_pLayers;
    EXPECT_TRUE(own.strGetLayerName(nGone).IsEmpty());
    EXPECT_TRUE(own.strGetLayerName(nBackGone).IsEmpty());
    EXPECT_EQ(pDetail->m_nCurrentLayer, nKept) << "the lost current layer is replaced";
    EXPECT_EQ(own.strGetLayerName(nKept), CString("Kept renamed"));
    EXPECT_FALSE(own.bIsLayerVisible(nKept)) << "a known layer keeps the detail's visibility";
    EXPECT_EQ(own.strGetLayerName(nNew), CString("New"));
    EXPECT_FALSE(own.bIsLayerVisible(nNew)) << "a new layer comes with the project's visibility";
}

TEST_F(DetailTest, TheDocumentsDetailIsStoredWithItsFollowSwitch)
{
    CRDocAsDetail* pDocDetail = m_doc.pGetDocAsDetail();
    pDocDetail->m_bFollowView = 0;
    pDocDetail->m_dScale = 75.0;
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { pDocDetail->Serialize(ar); });
    CRDocAsDetail back(&m_doc);
    // A new object follows the view, so the 0 found after loading can only have come from the
    // stored bytes.
    EXPECT_EQ(back.m_bFollowView, 1);
    EXPECT_TRUE(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(back.m_bFollowView, 0);
    EXPECT_DOUBLE_EQ(back.m_dScale, 75.0);
    back.vFollowView();
    EXPECT_EQ(back.m_bFollowView, 1);
}
} // namespace kv_rdetailtest
