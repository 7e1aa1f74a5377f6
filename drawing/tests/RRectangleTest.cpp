// Rectangles: their corners from two points or from a centre, the stored
// form by format version, the oversized-object rule, extents, mirroring.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"

#include <vector>

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "drawing/RRectangle.h"
#include "platform/afx/AfxArchive.h"

namespace
{
// Checks CRRectangle, which is held as a corner, an unturned diagonal and an angle, by comparing
// the four corners derived from these with worked positions. Stored fields travel through a
// CKapDoc at a given format number into a second rectangle, and the document's list of invalid
// objects shows whether the size rule took effect on reading. The format must be the same for
// writing and reading, because it decides which fields are present.
void vRoundTrip(CKapDoc& doc, short nFormat, CRRectangle& src, CRRectangle& dst)
{
    std::vector<BYTE> aBytes = aStoreInDoc(doc, nFormat, [&](CArchive& ar) { src.Serialize(ar); });
    bLoadFromDoc(doc, nFormat, aBytes, [&](CArchive& ar) { dst.Serialize(ar); });
}

// Compares in the order of GetCorner's index, so the sequence of corners is checked as well as
// their places. The index is raised while fetching the corner, hence i - 1 in the messages.
void vExpectCorners(const CRRectangle& r, std::initializer_list<CGPoint> aExpected, const char* pszName)
{
    int i = 0;
    for (const CGPoint& p : aExpected)
    {
        const CGPoint c = r.GetCorner(i++);
        EXPECT_NEAR(c.x, p.x, 1e-6) << pszName << " corner " << i - 1;
        EXPECT_NEAR(c.y, p.y, 1e-6) << pszName << " corner " << i - 1;
    }
}
} // namespace

TEST(Rectangle, CornersFollowTheCornerTheDiagonalAndTheAngle)
{
    const CRRectangle fromCorners(CGPoint(0, 0), CGPoint(2000, -1000));
    // Corner 1 is reached along the width and corner 3 along the height; corner 2 is the far end
    // of the diagonal.
    vExpectCorners(fromCorners, {{0, 0}, {2000, 0}, {2000, -1000}, {0, -1000}}, "two corners");
    // The centre form puts the corner at the upper left, half of 200 to the left and half of 100
    // up, with the diagonal pointing down to the right.
    const CRRectangle fromCentre(CGPoint(0, 0), 200, 100, 0);
    EXPECT_NEAR(fromCentre.m_ptCorner.x, -100, 1e-9);
    EXPECT_NEAR(fromCentre.m_ptCorner.y, 50, 1e-9);
    EXPECT_NEAR(fromCentre.m_vDiagonal.x, 200, 1e-9);
    EXPECT_NEAR(fromCentre.m_vDiagonal.y, -100, 1e-9);
    CRRectangle turned(CGPoint(0, 0), CGPoint(100, 100));
    // The angle turns the rectangle about m_ptCorner. The corner (100, 100) moves to (0, 141.42)
    // and (0, 100) to (-70.71, 70.71), which give the largest y and the smallest x.
    turned.m_dAngle = 45.0;
    CRExtent extent;
    turned.vUpdateExtents(extent);
    EXPECT_NEAR(extent.m_xMin.GetValue(), -70.7106781, 1e-6) << "the extent covers every corner";
    EXPECT_NEAR(extent.m_yMax.GetValue(), 141.4213562, 1e-6);
}

// The axis runs through the origin at 90 degrees, so x changes sign and corner 0 goes from (100,
// 0) to (-100, 0). At an angle of 180 the height has to change sign too, or corner 3 would end up
// at y = -50.
TEST(Rectangle, MirroringInTheYAxisTurnsItHalfWayRound)
{
    CRRectangle r(CGPoint(100, 0), CGPoint(300, 50));
    r.vMirror(CGPoint(0, 0), 90.0);
    EXPECT_NEAR(r.m_dAngle, 180.0, 1e-9);
    vExpectCorners(r, {{-100, 0}, {-300, 0}, {-300, 50}, {-100, 50}}, "mirrored");
}

// Each later format keeps what the earlier ones stored. A field that a format lacks comes back as
// its default: layer 0, border colour not in use, view mask 3.
TEST(Rectangle, StoredFieldsFollowTheirFormats)
{
    struct Case
    {
        const char* pszName;
        short nFormat;
        int nLayer;
        bool bColour;
        int nMask;
    } const aCases[] = {
        {"248 has no layer", 248, 0, false, 3},
        {"249 has the layer", 249, 12, false, 3},
        {"313 has the border colour", 313, 12, true, 3},
        {"468 has the view mask", 468, 12, true, 1},
    };
    for (const Case& c : aCases)
    {
        CKapDoc doc;
        CRRectangle src(CGPoint(10, 20), CGPoint(110, 220)), back;
        src.m_dAngle = 30.0;
        src.m_bFilled = 1;
        src.m_crFill = RGB(1, 2, 3);
        src.m_nLineType = 4;
        src.m_nThickness = 5;
        src.m_nLayer = 12;
        src.m_nViewMask = 1;
        src.m_BorderColor.vSetUse(true);
        src.m_BorderColor.vSet(RGB(9, 8, 7));
        vRoundTrip(doc, c.nFormat, src, back);
        EXPECT_TRUE(back.m_vDiagonal.bNear2D(CGPoint(100, 200))) << c.pszName;
        EXPECT_EQ(back.m_dAngle, 30.0) << c.pszName;
        EXPECT_EQ(back.m_bFilled, 1) << c.pszName;
        EXPECT_EQ(back.m_crFill, RGB(1, 2, 3)) << c.pszName;
        EXPECT_EQ(back.m_nThickness, 5) << c.pszName;
        EXPECT_EQ(back.m_nLayer, c.nLayer) << c.pszName;
        EXPECT_EQ(back.m_BorderColor.bUse, c.bColour) << c.pszName;
        EXPECT_EQ(back.m_nViewMask, c.nMask) << c.pszName;
    }
}

TEST(Rectangle, OnlyAnOversizedRectangleIsListedAsInvalid)
{
    for (double dDiagonal : {15000000.0, 14000000.0})
    {
        CKapDoc doc;
        // Both corners have the same y, so the length of the diagonal is exactly dDiagonal.
        CRRectangle src(CGPoint(5e6, -5e6), CGPoint(5e6 + dDiagonal, -5e6)), back;
        vRoundTrip(doc, 468, src, back);
        bool bListed = false;
        for (INT_PTR i = 0; i < doc.pGetInvalidObjects()->GetSize(); ++i)
            bListed = bListed || doc.pGetInvalidObjects()->GetAt(i) == &back;
        EXPECT_EQ(bListed, dDiagonal > 14142000.0) << dDiagonal;
        if (dDiagonal < 14142000.0)
            EXPECT_EQ(doc.pGetInvalidObjects()->GetSize(), 0) << dDiagonal;
    }
}
