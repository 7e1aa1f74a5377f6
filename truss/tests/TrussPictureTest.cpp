// The picture of a designed truss: fitted into its rectangle with its
// proportions kept, the ceiling members beside it in rows below it, the
// site additions left out of the detailed print, and the web bracing of
// every design file of the mark.
#include <gtest/gtest.h>

#include "../../trussdata/tests/DesignFileTestSupport.h"
#include "bracing/RBraceSettings.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/AppFlags.h"
#include "truss/TrussAr.h"
#include "truss/TrussPicture.h"
#include "trussdata/RChord.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
constexpr COLORREF crFill = RGB(255, 255, 128);
constexpr COLORREF crPaper = RGB(255, 255, 255);

// A member whose outline runs through the points (x along, y across, z up).
CRChord* pMember(std::initializer_list<CGPoint> aPnts, int nKind = 1, BYTE bDesigned = 1)
{
    auto* pChord = new CRChord;
    for (const CGPoint& p : aPnts)
        pChord->m_SiteCutOutline.vAdd(p);
    pChord->m_nMemberKind = nKind;
    pChord->m_bDesigned = bDesigned;
    return pChord;
}

// A box from x0 to x1 and z0 to z1 at the lateral offset y.
CRChord* pBox(double x0, double x1, double z0, double z1, double y = 0.0, int nKind = 1, BYTE bDesigned = 1)
{
    return pMember({CGPoint(x0, y, z0), CGPoint(x1, y, z0), CGPoint(x1, y, z1), CGPoint(x0, y, z1)}, nKind,
                   bDesigned);
}

class TrussPictureTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        ASSERT_TRUE(m_mem.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_mem, 600, 200));
        m_pOldBitmap = m_mem.SelectObject(&m_bmp);
    }
    void TearDown() override
    {
        m_mem.SelectObject(m_pOldBitmap);
        m_mem.DeleteDC();
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    void vPaint(CRTrussPicture& picture, const CRect& rc)
    {
        m_mem.FillSolidRect(0, 0, 600, 200, crPaper);
        picture.vDraw(&m_mem, rc);
    }
    COLORREF crAt(int x, int y) const { return m_mem.GetPixel(x, y); }
    CDC m_mem;
    CBitmap m_bmp;
    CBitmap* m_pOldBitmap = nullptr;
};
} // namespace

TEST(TrussPicture, TheExtentFitsTheRectangleWithItsProportionsKept)
{
    // A 1000 x 500 extent.
    CRTrussPicture::Extent extent;
    extent.dLeft = 0.0;
    extent.dRight = 1000.0;
    extent.dBottom = 0.0;
    extent.dTop = 500.0;
    struct Case
    {
        const char* pszName;
        CRect rc;
        double dScale;
        int nDirectionY;
        CPoint ptOrigin, ptTopRight;
    };
    const Case aCases[] = {
        {"square: the width limits, centred vertically", CRect(0, 0, 200, 200), 0.2, -1, CPoint(0, 150),
         CPoint(200, 50)},
        {"wide: the height limits, centred horizontally", CRect(0, 0, 400, 100), 0.2, -1, CPoint(100, 100),
         CPoint(300, 0)},
        {"bottom above top: heights drawn upwards", CRect(0, 200, 200, 0), 0.2, 1, CPoint(0, 50), CPoint(200, 150)},
    };
    for (const Case& c : aCases)
    {
        CRTrussPicture picture;
        picture.vFitToRect(extent, c.rc);
        EXPECT_DOUBLE_EQ(picture.dScale, c.dScale) << c.pszName;
        EXPECT_EQ(picture.nDirectionY, c.nDirectionY) << c.pszName;
        EXPECT_EQ(picture.ptMap(0.0, 0.0), c.ptOrigin) << c.pszName;
        EXPECT_EQ(picture.ptMap(1000.0, 500.0), c.ptTopRight) << c.pszName;
    }
}

TEST_F(TrussPictureTest, CeilingMembersBesideTheTrussGetOneRowPerOffsetBelowIt)
{
    // The truss 0..1000 by 0..500; ceiling members beside it, 100 deep, at
    // the lateral offsets 0 and 3 (one row, 400 below) and 90 (the next
    // row, 800 below). Into 100 x 130 the scale is 0.1 and z 0 lies at
    // y 50: the truss fills y 0..50, the rows y 80..90 and 120..130.
    CRTrussPicture picture;
    picture.aMembers.Add(pBox(0, 1000, 0, 500));
    for (double y : {0.0, 3.0, 90.0})
        picture.aMembers.Add(pBox(0, 1000, 0, 100, y, 15));
    vPaint(picture, CRect(0, 0, 100, 130));
    EXPECT_EQ(crAt(50, 25), crFill) << "the truss";
    EXPECT_EQ(crAt(50, 85), crFill) << "the row of offsets 0 and 3";
    EXPECT_EQ(crAt(50, 125), crFill) << "the row of offset 90";
    EXPECT_EQ(crAt(50, 65), crPaper) << "between the truss and the first row";
    EXPECT_EQ(crAt(50, 105), crPaper) << "between the rows";
}

TEST_F(TrussPictureTest, TheDetailedPrintShowsSiteAdditionsOnlyWhenTheProjectShowsThem)
{
    struct Case
    {
        const char* pszName;
        BYTE bDetailed;
        short nShown;
        bool bDrawn;
    };
    const Case aCases[] = {
        {"the list's preview", 0, 0, true},
        {"the detailed print, site additions hidden", 1, 0, false},
        {"the detailed print, site additions shown", 1, 1, true},
    };
    for (const Case& c : aCases)
    {
        m_doc.vSetCommonInt(25, c.nShown);
        CRTrussPicture picture;
        picture.bDetailed = c.bDetailed;
        picture.aMembers.Add(pBox(0, 400, 0, 500));
        picture.aMembers.Add(pBox(600, 1000, 0, 500, 0.0, 1, 0));
        vPaint(picture, CRect(0, 0, 200, 200));
        EXPECT_EQ(crAt(40, 100), crFill) << c.pszName << ": the designed member";
        EXPECT_EQ(crAt(160, 100) == crFill, c.bDrawn) << c.pszName << ": the site addition";
    }
}

TEST_F(TrussPictureTest, TheWebBracingOfEveryDesignFileOfTheMarkTakesTheLineWithTheMostBraces)
{
    // Two trusses of mark T1 in two design groups, each with its own design
    // file; each file has a web line of key 1002 across 0..6000 on height 0,
    // with 3 and with 5 braces; the first file also has a line of 8 items.
    for (const char* pszName : {"T1A", "T1B"})
    {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = "T1";
        pTruss->m_strDesignName = pszName;
        m_doc.pGetTrussAr()->Add(pTruss);
    }
    WriteDesignFile("[Bracing]\r\nNoWebs=2\r\nWeb_1=1,2,0,3,0,0,6000,0,0\r\nWeb_2=5,5,0,4,0,0,6000,0\r\n", "T1A");
    WriteDesignFile("[Bracing]\r\nNoWebs=1\r\nWeb_1=1,2,0,5,0,0,6000,0,0\r\n", "T1B");
    m_doc.pGetBraceSettings()->vSetTimberSize(95.0, 45.0);
    CRAppFlags& flags = *CRAppFlags::pInstance();
    const bool bShownBefore = flags.bGet(11);
    // The top chord 0..6000 by 800..1000 into 600 x 200: scale 0.1, height
    // 0 at y 190; a brace at x is 45 along and 95 deep around (x / 10, 190).
    struct Case
    {
        const char* pszName;
        bool bShowWebRunner;
        std::vector<int> aFilled, aEmpty;
    };
    const Case aCases[] = {
        {"the five braces of the second file, every 1000", true, {100, 200, 300, 400, 500}, {150, 450, 120, 240}},
        {"\"ShowWebRunner\" off: no bracing", false, {}, {100, 150, 200, 300}},
    };
    for (const Case& c : aCases)
    {
        flags.vSet(11, c.bShowWebRunner);
        CRTrussPicture picture;
        picture.bDetailed = 1;
        picture.strMark = "T1";
        picture.aMembers.Add(pBox(0, 6000, 800, 1000));
        vPaint(picture, CRect(0, 0, 600, 200));
        for (int x : c.aFilled)
            EXPECT_EQ(crAt(x, 190), crFill) << c.pszName << ": a brace at " << x;
        for (int x : c.aEmpty)
            EXPECT_EQ(crAt(x, 190), crPaper) << c.pszName << ": no brace at " << x;
    }
    flags.vSet(11, bShownBefore);
    CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        delete aTrusses.GetAt(i);
    aTrusses.RemoveAll();
}

TEST_F(TrussPictureTest, AMarkShowsItsDesignedTrussAndAMarkWithoutOneKeepsWhatIsShown)
{
    // T1 is designed: a top chord 0..6000 by 0..1000 and two plates, one of
    // kind 2 and one of kind 5. T2 has no design file.
    WriteDesignFile("[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,4,0,0,0,1000,6000,1000,6000,0,0,1\r\n"
                    "Plate_No=2\r\nPlate_1=3000,500,0,45,0,152,76,0,2\r\nPlate_2=1000,500,0,45,0,152,76,0,5\r\n");
    auto* pDesigned = new CRTruss;
    pDesigned->m_strMark = pDesigned->m_strDesignName = "T1";
    pDesigned->m_nDesignState = 1;
    auto* pUndesigned = new CRTruss;
    pUndesigned->m_strMark = pUndesigned->m_strDesignName = "T2";
    m_doc.pGetTrussAr()->Add(pDesigned);
    m_doc.pGetTrussAr()->Add(pUndesigned);
    m_doc.vSetCommonInt(25, 1);

    for (BYTE bDetailed : {BYTE(0), BYTE(1)})
    {
        SCOPED_TRACE(int(bDetailed));
        CRTrussPicture picture;
        picture.pDoc = &m_doc;
        picture.bDetailed = bDetailed;
        picture.vSetMark("t1");  // letter case ignored
        EXPECT_EQ(picture.strMark, CString("t1"));
        ASSERT_EQ(picture.aMembers.GetSize(), 1);
        // Only the detailed print gathers plates, and only of kinds 2 to 4.
        ASSERT_EQ(picture.aPlates.GetSize(), bDetailed ? 1 : 0);
        vPaint(picture, CRect(0, 0, 600, 200));
        EXPECT_EQ(crAt(100, 100), crFill) << "the chord";
        if (bDetailed)
        {
            // A plate is a ring of radius 250 around its position, not filled.
            const CGPoint& p = picture.aPlates.pGetPlate(0)->m_Pos;
            const CPoint ptLeft = picture.ptMap(p.x - 250.0, p.z);
            const CPoint ptRight = picture.ptMap(p.x + 250.0, p.z);
            const CPoint ptCentre = picture.ptMap(p.x, p.z);
            // The ellipse's box ends before its right edge; the 3-pixel pen
            // straddles its outline.
            EXPECT_EQ(crAt(ptLeft.x, ptLeft.y), RGB(0, 0, 0));
            EXPECT_EQ(crAt(ptRight.x - 2, ptRight.y), RGB(0, 0, 0));
            EXPECT_EQ(crAt(ptCentre.x, ptCentre.y), crFill);
        }

        // Neither a mark without design file nor an unknown one replaces
        // the members and plates: only the mark changes.
        for (const char* pszMark : {"T2", "T9"})
        {
            picture.vSetMark(pszMark);
            EXPECT_EQ(picture.strMark, CString(pszMark));
            EXPECT_EQ(picture.aMembers.GetSize(), 1) << pszMark;
            EXPECT_EQ(picture.aPlates.GetSize(), bDetailed ? 1 : 0) << pszMark;
        }
    }
    CRTrussAr& aTrusses = *m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        delete aTrusses.GetAt(i);
    aTrusses.RemoveAll();
}

TEST_F(TrussPictureTest, APictureWithoutMemberPointsDrawsNothing)
{
    struct Case
    {
        const char* pszName;
        int nEmptyMembers;
    } aCases[] = {{"no members", 0}, {"members without outline points", 2}};
    for (const Case& c : aCases)
    {
        CRTrussPicture picture;
        for (int i = 0; i < c.nEmptyMembers; ++i)
            picture.aMembers.Add(pMember({}));
        vPaint(picture, CRect(0, 0, 600, 200));
        for (const CPoint& pt : {CPoint(0, 0), CPoint(300, 100), CPoint(599, 199)})
            EXPECT_EQ(crAt(pt.x, pt.y), crPaper) << c.pszName;
    }
}
