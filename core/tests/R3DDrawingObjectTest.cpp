// 3D drawing objects: defaults, the footprint and centre line for each
// reference and profile, point editing, the mark's placement and the stored
// form across format versions.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/R3DDrawingObject.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"

namespace
{
// Keeps the stored bytes between a store and a load, so one object can be written and another read
// from the same data. Both calls set the document's format version first and hand the document to
// the archive, and a pair must use the same version for the bytes to be read as they were written.
struct Obj3DArchive
{
    CKapDoc doc;
    std::vector<BYTE> aBytes;

    void vStore(short nFormat, CR3DDrawingObject& obj)
    {
        doc.m_nFormatVersion = nFormat;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            obj.Serialize(ar);
            // The archive buffers its output, so it has to be closed before the file's length is
            // taken below.
            ar.Close();
        }
        aBytes.resize((size_t)file.GetLength());
        // Writing leaves the position at the end of the file, where a read would return nothing.
        file.SeekToBegin();
        file.Read(aBytes.data(), (UINT)aBytes.size());
    }
    void vLoad(short nFormat, CR3DDrawingObject& obj)
    {
        doc.m_nFormatVersion = nFormat;
        CMemFile file(aBytes.data(), (UINT)aBytes.size());
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        obj.Serialize(ar);
    }
};

// Compares the points in order and in plan only; z is not looked at. The size is asserted first,
// so a shorter array ends the check before an index runs past it.
void vExpectOutline(const CGPointArray& a, std::vector<CGPoint> expected)
{
    ASSERT_EQ(a.GetSize(), (INT_PTR)expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(a[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(a[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

// The ends are assigned directly, which leaves the outline as it was, so it is rebuilt by hand
// before the object is returned.
CR3DDrawingObject objAlong(const CGPoint& a, const CGPoint& b)
{
    CR3DDrawingObject obj;
    obj.m_StartPnt = a;
    obj.m_EndPnt = b;
    obj.vUpdateFootprint();
    return obj;
}
}

TEST(DrawingObject3D, ANewObjectHasTheDocumentedDefaults)
{
    CR3DDrawingObject obj;
    EXPECT_STREQ(obj.m_strMark, "A%");
    EXPECT_STREQ(obj.m_strFont, "Arial");
    EXPECT_EQ(obj.m_dTextHeight, 3.0);
    EXPECT_EQ(obj.m_dWidth, 100.0);
    EXPECT_EQ(obj.m_dHeight, 100.0);
    EXPECT_EQ(obj.m_dRadius, 50.0);
    EXPECT_EQ(obj.m_nRefHoriz, 1);
    EXPECT_EQ(obj.m_nRefVert, 0);
    EXPECT_EQ(obj.m_crColor3D, RGB(128, 128, 128));
    EXPECT_EQ(obj.m_nTransparency, 80);
    EXPECT_EQ(obj.m_nFillType, 9);
    EXPECT_EQ(obj.m_crFill, RGB(128, 128, 128));
    EXPECT_EQ(obj.dGetFillSpacing(), 100.0);
    EXPECT_EQ(obj.pGetColor2()->crGet(), RGB(128, 128, 128));
    EXPECT_EQ(obj.nGetColorClass(), 37);
    EXPECT_EQ(obj.nGetCacheLayer(), 25);
    EXPECT_EQ(obj.nGetKindCode(), 31);
}

TEST(DrawingObject3D, TheFootprintFollowsTheHorizontalReference)
{
    CR3DDrawingObject obj = objAlong(CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    // With the default width of 100 and the line along x, reference 1 centres the body at y 50 to
    // -50. Reference 0 puts it wholly on the right of the line, 0 to -100, and reference 2 wholly
    // on the left, 100 to 0.
    vExpectOutline(obj.m_aPnts, {{0, 50}, {1000, 50}, {1000, -50}, {0, -50}});
    obj.m_nRefHoriz = 0;
    obj.vUpdateFootprint();
    vExpectOutline(obj.m_aPnts, {{0, 0}, {1000, 0}, {1000, -100}, {0, -100}});
    obj.m_nRefHoriz = 2;
    obj.vUpdateFootprint();
    vExpectOutline(obj.m_aPnts, {{0, 100}, {1000, 100}, {1000, 0}, {0, 0}});
}

TEST(DrawingObject3D, AnUprightObjectStandsOnItsStartPoint)
{
    // The end lies about 0.36 away from the start in plan, which still counts as upright. Angle
    // and side offset are then 0 instead of following that tiny direction.
    CR3DDrawingObject obj = objAlong(CGPoint(0, 0, 0), CGPoint(0.3, 0.2, 2500));
    EXPECT_TRUE(obj.bIsVertical());
    EXPECT_EQ(obj.dGetAngle(), 0.0);
    EXPECT_EQ(obj.dGetSideOffset(), 0.0);
    obj.m_dWidth = 200;
    obj.vUpdateFootprint();
    // For an upright object the width of 200 runs along x and the height of 100 along y, both
    // centred on the start point.
    vExpectOutline(obj.m_aPnts, {{-100, -50}, {-100, 50}, {100, 50}, {100, -50}});

    obj.m_nProfile = 1;
    obj.vUpdateFootprint();
    ASSERT_EQ(obj.m_aPnts.GetSize(), 20);
    for (INT_PTR i = 0; i < 20; ++i)
        EXPECT_NEAR(obj.m_aPnts[i].dLength2D(), 50.0, 1e-9);
    // Twenty points make steps of 18 degrees, so index 5 is a quarter turn, 90 degrees, and lies
    // at the full radius of 50 in y.
    EXPECT_NEAR(obj.m_aPnts[5].y, 50.0, 1e-9);

    // A profile that is neither 0 nor 1 empties the outline; the twenty points of the circle must
    // not remain.
    obj.m_nProfile = 2;
    obj.vUpdateFootprint();
    EXPECT_EQ(obj.m_aPnts.GetSize(), 0);
}

TEST(DrawingObject3D, TheCentreLineHangsBelowARisingAxisByItsSlope)
{
    CR3DDrawingObject obj = objAlong(CGPoint(0, 0, 0), CGPoint(1000, 0, 1000));
    obj.m_nRefHoriz = 0;
    CGLine line;
    obj.GetCentreLine(line);
    // Half the height, 50, is measured square to the axis. At a slope of 45 degrees that is 50 /
    // cos 45, about 70.71, straight down, so the line runs from z -70.71 to 929.29. Vertical
    // reference 1 removes the drop.
    const double d = 50.0 / std::cos(45.0 * 3.14159265358979323846 / 180.0);
    EXPECT_NEAR(line.m_ptStart.y, -50.0, 1e-9);
    EXPECT_NEAR(line.m_ptStart.z, -d, 1e-9);
    EXPECT_NEAR(line.m_ptEnd.z, 1000.0 - d, 1e-9);
    obj.m_nRefVert = 1;
    obj.GetCentreLine(line);
    EXPECT_NEAR(line.m_ptEnd.z, 1000.0, 1e-9);

    // An upright object has no length in plan, so its centre line is a level one across the
    // profile: 50 to either side of x 10, with both ends at the start's height of 5.
    CR3DDrawingObject upright = objAlong(CGPoint(10, 20, 5), CGPoint(10, 20, 900));
    upright.GetCentreLine(line);
    EXPECT_NEAR(line.m_ptStart.x, -40.0, 1e-9);
    EXPECT_NEAR(line.m_ptEnd.x, 60.0, 1e-9);
    EXPECT_NEAR(line.m_ptEnd.z, 5.0, 1e-9);
}

TEST(DrawingObject3D, TheProfileLiesAtTheStartOrAtTheAxisLength)
{
    // A run of 300 and a rise of 400 give an axis length of 500. The far profile lies at that x in
    // the object's own frame, not at the plan distance of 300.
    CR3DDrawingObject obj = objAlong(CGPoint(0, 0, 0), CGPoint(300, 0, 400));
    obj.m_dWidth = 40;
    obj.m_dHeight = 20;
    CGPointArray aStart, aEnd;
    obj.vGetProfile(true, aStart);
    obj.vGetProfile(false, aEnd);
    ASSERT_EQ(aStart.GetSize(), 4);
    ASSERT_EQ(aEnd.GetSize(), 4);
    EXPECT_EQ(aStart[1].x, 0.0);
    EXPECT_NEAR(aEnd[1].x, 500.0, 1e-9);
    EXPECT_EQ(aStart[1].y, -20.0);
    EXPECT_EQ(aStart[1].z, 10.0);
    obj.m_nProfile = 1;
    // Emptied first, so the count below is of the round profile alone.
    aStart.RemoveAll();
    obj.vGetProfile(true, aStart);
    EXPECT_EQ(aStart.GetSize(), 20);
}

TEST(DrawingObject3D, PointEditsMoveOnlyTheNamedEndAndRebuildTheFootprint)
{
    CR3DDrawingObject obj = objAlong(CGPoint(0, 0, 100), CGPoint(1000, 0, 200));
    // The two numbers are a shift, not a position: the end goes from (1000, 0) to (1000, 1000).
    // The axis then runs at 45 degrees, and the corner 50 to its left has x 1000 - 35.36 = 964.64.
    obj.vMovePnt(1, 0, 1000);
    EXPECT_NEAR(obj.m_aPnts[1].x, 1000.0 - 50.0 / std::sqrt(2.0), 1e-9);
    // Index 7 names neither end, and the move leaves both where they were.
    obj.vMovePnt(7, 5, 5);
    EXPECT_EQ(obj.m_StartPnt.x, 0.0);
    EXPECT_EQ(obj.m_EndPnt.y, 1000.0);

    obj.vMirror(CGPoint(0, 0), 0.0);
    EXPECT_NEAR(obj.m_EndPnt.y, -1000.0, 1e-9);
    EXPECT_EQ(obj.m_EndPnt.z, 200.0);

    obj.vMoveZ(50, nullptr, 0);
    EXPECT_EQ(obj.m_StartPnt.z, 150.0);
    CGPoint p;
    // Reading differs from moving here: an index of 5 yields the end point, now at 200 + 50.
    obj.vGetPntAt(5, p);
    EXPECT_EQ(p.z, 250.0);
}

TEST(DrawingObject3D, NearestPointSelectsAnEndByItsOutlineCorners)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CR3DDrawingObject obj = objAlong(CGPoint(0, 0), CGPoint(1000, 0));
    // The place given is a corner of the outline at the far end, 50 beside the axis, not the end
    // point itself.
    obj.vSelectNearestPnt(CGPoint(1000, -50));
    ASSERT_EQ(doc.pGetSelPntAr()->GetSize(), 1);

    CR3DDrawingObject round = objAlong(CGPoint(0, 0), CGPoint(0, 0, 500));
    round.m_nProfile = 1;
    round.vUpdateFootprint();
    round.vSelectNearestPnt(CGPoint(0, 0));
    EXPECT_EQ(doc.pGetSelPntAr()->GetSize(), 1);

    // This rectangle holds the start point (0, 0) but none of the outline's corners, which lie at
    // y 50 and -50. The point found is added to the one already selected.
    obj.vSelectPntsInRect(CGRect(-10, 10, 10, -10));
    EXPECT_EQ(doc.pGetSelPntAr()->GetSize(), 2);
    // The document is local to this test, so the global pointer to it must not outlive it.
    vSetForcedDoc(nullptr);
}

TEST(DrawingObject3D, TheMarkShiftsByPositionSideAndOutput)
{
    // The shifts are for a mark 500 long. On the screen the shift itself makes room for the text:
    // -560 at the start is 500 plus a gap of 60, and the middle moves back by half, 250. In mode
    // 4, the dxf output, the start needs only the gap and the middle nothing, because the
    // alignment code does the rest.
    struct Case { const char* pszName; short nPos, nSide; int nMode; double dShift; int nAlign; } aCases[] = {
        {"end on the line, screen", 2, 1, 0, 60.0, 0},
        {"end above, screen", 2, 0, 0, -500.0 - 60.0, 0},
        {"end on the line, dxf", 2, 1, 4, 60.0, 0},
        {"end above, dxf", 2, 0, 4, -60.0, 0},
        {"start on the line, screen", 0, 1, 0, -560.0, 0},
        {"start on the line, dxf", 0, 1, 4, -60.0, 2},
        {"start below", 0, 2, 0, 60.0, 0},
        {"middle, screen", 1, 0, 0, -250.0, 0},
        {"middle, dxf", 1, 1, 4, 0.0, 6},
        {"unknown position", 5, 1, 0, 0.0, 0},
    };
    CR3DDrawingObject obj;
    for (const Case& c : aCases)
    {
        obj.m_nMarkPos = c.nPos;
        obj.m_nMarkSide = c.nSide;
        EXPECT_EQ(obj.dGetMarkShiftAlong(500.0, c.nMode), c.dShift) << c.pszName;
        EXPECT_EQ(obj.nGetMarkAlign(c.nMode), c.nAlign) << c.pszName;
    }
    obj.m_nMarkSide = 1;
    // A mark on the line is moved by half its height of 40 to centre it; one above the line by the
    // whole height.
    EXPECT_EQ(obj.dGetMarkShiftAcross(40.0), 20.0);
    obj.m_nMarkSide = 0;
    EXPECT_EQ(obj.dGetMarkShiftAcross(40.0), 40.0);
    obj.m_nMarkPos = 2;
    // The object has no ends of its own here; the line is passed in. The anchor is its end, moved
    // sideways by half the default width, 50.
    const CGPoint ptAnchor = obj.GetMarkAnchor(CGPoint(0, 0), CGPoint(1000, 0), 0.0);
    EXPECT_NEAR(ptAnchor.x, 1000.0, 1e-9);
    EXPECT_NEAR(ptAnchor.y, 50.0, 1e-9);
}

TEST(DrawingObject3D, StoredFormKeepsEveryFieldAndTheFontOnlyFromItsFormat)
{
    CR3DDrawingObject src = objAlong(CGPoint(1, 2, 3), CGPoint(1500, 2, 800));
    src.m_strMark = "B7";
    src.m_strFont = "Courier";
    src.m_dTextHeight = 5.0;
    src.m_nProfile = 1;
    src.m_dRadius = 75.0;
    src.m_crColor3D = RGB(1, 2, 3);
    src.m_nTransparency = 30;
    src.m_aClashPnts.Add(CGPoint(10, 20));

    Obj3DArchive store;
    store.vStore(458, src);
    CR3DDrawingObject back;
    store.vLoad(458, back);
    EXPECT_STREQ(back.m_strMark, "B7");
    EXPECT_STREQ(back.m_strFont, "Courier");
    EXPECT_EQ(back.m_dTextHeight, 5.0);
    EXPECT_EQ(back.m_dRadius, 75.0);
    EXPECT_EQ(back.m_EndPnt.z, 800.0);
    EXPECT_EQ(back.m_crColor3D, RGB(1, 2, 3));
    EXPECT_EQ(back.m_nTransparency, 30);
    ASSERT_EQ(back.m_aClashPnts.GetSize(), 1);
    EXPECT_EQ(back.m_aPnts.GetSize(), src.m_aPnts.GetSize());

    Obj3DArchive old;
    // Format 456 carries neither font, text height nor clash points. The loaded object keeps the
    // values it was constructed with, while the mark is still read.
    old.vStore(456, src);
    CR3DDrawingObject fromOld;
    old.vLoad(456, fromOld);
    EXPECT_STREQ(fromOld.m_strFont, "Arial");
    EXPECT_EQ(fromOld.m_dTextHeight, 3.0);
    EXPECT_EQ(fromOld.m_aClashPnts.GetSize(), 0);
    EXPECT_STREQ(fromOld.m_strMark, "B7");
}

TEST(DrawingObject3D, OldUprightObjectsLoadGrey)
{
    // The rule for grey is narrower than the one for upright: the ends must share their plan
    // point. An object 0.3 apart keeps its own colours. The three colours stored here differ from
    // each other, so a mix-up between them would show.
    struct Case { const char* pszName; double dEndX; bool bGrey; } aCases[] = {
        {"same plan point", 0.0, true},
        {"0.3 apart in plan", 0.3, false},
    };
    for (const Case& c : aCases)
    {
        CR3DDrawingObject src = objAlong(CGPoint(0, 0, 0), CGPoint(c.dEndX, 0, 2000));
        src.m_crColor3D = RGB(0, 0, 255);
        src.m_crFill = RGB(0, 255, 0);
        src.pGetColor2()->vSet(RGB(255, 0, 0));
        Obj3DArchive ar;
        ar.vStore(458, src);
        CR3DDrawingObject back;
        ar.vLoad(458, back);
        EXPECT_EQ(back.m_crColor3D, c.bGrey ? RGB(128, 128, 128) : RGB(0, 0, 255)) << c.pszName;
        EXPECT_EQ(back.m_crFill, c.bGrey ? RGB(128, 128, 128) : RGB(0, 255, 0)) << c.pszName;
        EXPECT_EQ(back.pGetColor2()->crGet(), c.bGrey ? RGB(128, 128, 128) : RGB(255, 0, 0)) << c.pszName;
    }
}

TEST(DrawingObject3D, NewObjectsTakeTheTemplateButNotItsFillingColours)
{
    CKapDoc doc;
    // A reference into the document, so the changes below are made to the template that the
    // constructor reads.
    CR3DDrawingObject& tmpl = *doc.pGet3DObjectTemplate();
    tmpl.m_strMark = "C%";
    tmpl.m_dWidth = 300.0;
    tmpl.m_crFill = RGB(9, 9, 9);
    tmpl.m_nLineType = 2;
    CR3DDrawingObject obj(&doc, CGPoint(0, 0), CGPoint(1000, 0));
    EXPECT_STREQ(obj.m_strMark, "C%");
    EXPECT_EQ(obj.m_dWidth, 300.0);
    EXPECT_EQ(obj.m_nLineType, 2);
    EXPECT_EQ(obj.m_crFill, RGB(128, 128, 128));
    // A width of 300 gives 150 on either side. The constructor has built the outline itself, from
    // the template's width, without a separate call.
    vExpectOutline(obj.m_aPnts, {{0, 150}, {1000, 150}, {1000, -150}, {0, -150}});

    CR3DDrawingObject copy(obj);
    EXPECT_EQ(copy.m_aPnts.GetSize(), 4);
    EXPECT_EQ(copy.m_dWidth, 300.0);
}
