// The wall plate on a steel beam: its record and stored form, where it lies
// on the beam in plan, how it is drawn in the plan and in 3D, the line the
// design program gets where a section crosses it, and the edges and level
// the trusses resting on it find.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RPointBuffer.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RShowMode.h"
#include "loads/RSteelBeamPlate.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "view3d/tests/GLRecorder.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace
{
// Keeps a copy of each polygon's device points before passing the call on to CRDC, so a test can
// count and measure what was drawn. It holds a reference to the caller's vector, which must
// therefore outlive it.
class CPolygonDC : public CRDC
{
public:
    CPolygonDC(CDC* pDC, std::vector<std::vector<POINT>>& aPolygons) : CRDC(pDC), m_aPolygons(aPolygons) {}
    int Polygon(const POINT* p, int n) override
    {
        m_aPolygons.emplace_back(p, p + n);
        return CRDC::Polygon(p, n);
    }

private:
    std::vector<std::vector<POINT>>& m_aPolygons;
};

// Sets up a beam 4000 long and 200 wide along x at level 2400, with one chord whose top lies 300
// above that. Tests switch the plate on through vSetPlate and measure across the beam with dIn.
class SteelBeamPlateTest : public OwnedTrussTest
{
protected:
    void SetUp() override
    {
        OwnedTrussTest::SetUp();
        m_pBeam = pAdd(CGPoint(0, 0, 2400), CGPoint(4000, 0, 2400), 2, 1);
        m_pBeam->m_dWidth = 200.0;
        m_pBeam->m_dEndHeight[0] = m_pBeam->m_dEndHeight[1] = 2400.0;
        m_pBeam->m_strMark = m_pBeam->m_strDesignName = "B1";
        m_pBeam->m_nUniqueId = 7;
        m_pBeam->vUpdateDesignLine();
        // The beam's top flange, 300 above its level, in its own frame.
        vAddChord(0.0, 4000.0, 300.0);
        // The two faces are read from the beam's own outline at end 0, so dIn does not depend on
        // which side of the axis the beam lies.
        m_pBeam->GetOutlineEndPnt(m_ptFront, 0, 0);
        m_pBeam->GetOutlineEndPnt(m_ptBack, 0, 2);
    }
    // Coordinates are in the beam's own frame. Leaving out dTop1 gives a level top; as a negative
    // value stands for "left out", a far end below zero cannot be asked for.
    void vAddChord(double x0, double x1, double dTop, double dTop1 = -1.0)
    {
        if (dTop1 < 0.0)
            dTop1 = dTop;
        auto* pChord = new CRChord;
        pChord->m_nMemberKind = 1;
        // Outlined as the design program does: up one end, along the top,
        // down the other end.
        for (const CGPoint& p : {CGPoint(x0, 0, dTop - 300.0), CGPoint(x0, 0, dTop), CGPoint(x1, 0, dTop1),
                                 CGPoint(x1, 0, dTop1 - 300.0)})
            pChord->m_SiteCutOutline.m_aPnts.Add(p);
        m_pBeam->m_aChords.Add(pChord);
    }
    CRSteelBeamPlate& Plate() { return *m_pBeam->pGetSteelPlate(); }
    // Also switches the plate on, and it stays on for the rest of the test until
    // vSetActive(false).
    void vSetPlate(int nReference, double dAdjust, double dWidth = 100.0, double dHeight = 50.0)
    {
        Plate().vSetActive(true);
        Plate().vSetReference(nReference);
        Plate().vSetAdjust(dAdjust);
        Plate().vSetWidth(dWidth);
        Plate().vSetHeight(dHeight);
    }
    // Distance of a point from the beam's front face towards its back face.
    double dIn(const CGPoint& p) const
    {
        // Projects the point onto the front-to-back direction: 0 on the front face, 200 on the
        // back face of this beam, negative in front of it. The position along the beam drops out.
        const double dDir = ::dGetAngle(m_ptFront, m_ptBack);
        return (p.x - m_ptFront.x) * dCosDeg(dDir) + (p.y - m_ptFront.y) * dSinDeg(dDir);
    }
    CRTruss* m_pBeam = nullptr;
    CGPoint m_ptFront, m_ptBack;
};
} // namespace

TEST_F(SteelBeamPlateTest, ANewRecordIsAnInactiveCentredPlateStoredFieldByField)
{
    CRSteelBeamPlate plate;
    EXPECT_FALSE(plate.m_bActive);
    EXPECT_DOUBLE_EQ(plate.m_dHeight, 50.0);
    EXPECT_DOUBLE_EQ(plate.m_dWidth, 100.0);
    EXPECT_EQ(plate.m_nReference, 1);
    EXPECT_DOUBLE_EQ(plate.m_dAdjust, 0.0);

    CRSteelBeamPlate stored;
    // Each value differs from the default checked above, so a field missed by the reader or by
    // vCopyFrom shows up as its default.
    stored.vSetActive(true);
    stored.vSetHeight(45.0);
    stored.vSetWidth(95.0);
    stored.vSetReference(2);
    stored.vSetAdjust(-12.5);
    CMemFile file;
    {
        // The inner scope closes the archive, which flushes its buffer into the file. Without
        // that, the length and the raw bytes below could be read too early.
        CArchive ar(&file, CArchive::store);
        stored.vSerialize(ar);
    }
    // A 32-bit flag, two doubles, a 32-bit reference and a double.
    EXPECT_EQ(file.GetLength(), 32u);
    file.SeekToBegin();
    // Reading the raw bytes pins the order, flag first and then height. A round trip alone would
    // pass even if writer and reader both swapped two fields.
    int32_t nFlag = 0;
    double dFirst = 0.0;
    file.Read(&nFlag, 4);
    file.Read(&dFirst, 8);
    EXPECT_EQ(nFlag, 1);
    EXPECT_DOUBLE_EQ(dFirst, 45.0);
    file.SeekToBegin();
    CRSteelBeamPlate read;
    {
        CArchive ar(&file, CArchive::load);
        read.vSerialize(ar);
    }
    CRSteelBeamPlate copy;
    copy.vCopyFrom(read);
    for (const CRSteelBeamPlate* p : {&read, &copy})
    {
        EXPECT_TRUE(p->m_bActive);
        EXPECT_DOUBLE_EQ(p->m_dHeight, 45.0);
        EXPECT_DOUBLE_EQ(p->m_dWidth, 95.0);
        EXPECT_EQ(p->m_nReference, 2);
        EXPECT_DOUBLE_EQ(p->m_dAdjust, -12.5);
    }

    // A record cut short is a damaged file, not a half-read plate.
    CMemFile shortFile;
    {
        CArchive ar(&shortFile, CArchive::store);
        // Just 12 of the 32 bytes: the flag and the height can be read, then the width runs into
        // the end of the file and the archive throws.
        ar << (int32_t)1 << 45.0;
    }
    shortFile.SeekToBegin();
    CArchive ar(&shortFile, CArchive::load);
    bool bThrown = false;
    try
    {
        CRSteelBeamPlate().vSerialize(ar);
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
}

TEST_F(SteelBeamPlateTest, TheAdjustmentShiftsFromTheReferenceEdgeInwards)
{
    struct Case
    {
        const char* pszName;
        int nReference;
        // The offset is signed from front to back, the edges are distances from the front face. At
        // the back edge the plate starts as 100 to 200 and moves by -20 to 80 to 180; centred it
        // starts as 50 to 150 and moves by +20 to 70 to 170.
        double dOffset, dFrontEdge, dBackEdge;
    };
    // The beam is 200 wide, the plate 100.
    const Case aCases[] = {
        {"front edge, 20 in towards the back", 0, 20.0, 20.0, 120.0},
        {"centre, 20 towards the back", 1, 20.0, 70.0, 170.0},
        {"back edge, 20 in towards the front", 2, -20.0, 80.0, 180.0},
        {"an unknown reference has no offset", 5, 0.0, 50.0, 150.0},
    };
    for (const Case& c : aCases)
    {
        vSetPlate(c.nReference, 20.0);
        EXPECT_DOUBLE_EQ(Plate().dGetOffset(), c.dOffset) << c.pszName;
        CGPoint aOutline[4];
        int nCount = 0;
        Plate().vGetPlanOutline(m_pBeam, aOutline, nCount);
        ASSERT_EQ(nCount, 4) << c.pszName;
        // Corners 0 and 3 on the front edge, 1 and 2 on the back, 0 and 1
        // at end 0.
        EXPECT_NEAR(dIn(aOutline[0]), c.dFrontEdge, 1e-6) << c.pszName;
        EXPECT_NEAR(dIn(aOutline[3]), c.dFrontEdge, 1e-6) << c.pszName;
        EXPECT_NEAR(dIn(aOutline[1]), c.dBackEdge, 1e-6) << c.pszName;
        EXPECT_NEAR(dIn(aOutline[2]), c.dBackEdge, 1e-6) << c.pszName;
        EXPECT_NEAR(aOutline[0].x, 0.0, 1e-6) << c.pszName;
        EXPECT_NEAR(aOutline[2].x, 4000.0, 1e-6) << c.pszName;
    }

    // Switched off, the beam's outline stays as it is.
    Plate().vSetActive(false);
    // Corners in the same order as the plan outline. The two checked below lie on opposite long
    // edges, so a shift of either edge would be noticed.
    CGPoint aCorners[4] = {CGPoint(0, 0), CGPoint(0, 200), CGPoint(4000, 200), CGPoint(4000, 0)};
    Plate().vFitOutline(aCorners);
    EXPECT_TRUE(aCorners[1].bNear2D(CGPoint(0, 200)));
    EXPECT_TRUE(aCorners[3].bNear2D(CGPoint(4000, 0)));
}

TEST_F(SteelBeamPlateTest, TheDashedSteelBeamShowsItsSwitchedOnPlate)
{
    CKapView view;
    // The document outlives its only view here.
    m_doc->m_bAutoDelete = FALSE;
    m_doc->AddView(&view);
    // Detaches the view even when an ASSERT leaves the test early. It is declared after the view,
    // so it is destroyed first and the view still exists when it is removed.
    struct CViewOff
    {
        CKapDoc* pDoc;
        CKapView* pView;
        ~CViewOff() { pDoc->RemoveView(pView); }
    } viewOff{m_doc.get(), &view};
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    // At scale 1 a millimetre is one device unit, so the polygon's height can be compared with the
    // plate's width of 100. The tolerance of 1.5 covers rounding both edges to whole units.
    view.transform.dScaleX = view.transform.dScaleY = 1.0;
    // Everything is cleared first, so the result rests on flags 6 and 45 alone and not on the
    // view's defaults.
    for (int n = 0; n < CRShowMode::nFlagCount; ++n)
        view.showMode.vSetFlag(n, 0);
    view.showMode.vSetFlag(6, 1);
    view.showMode.vSetFlag(45, 1);
    auto draw = [&](CRTruss* pTruss) {
        std::vector<std::vector<POINT>> aPolygons;
        // Each call starts with an empty point buffer and a new polygon list, so the snap count
        // checked below belongs to the latest drawing.
        view.pointBuffer.vReset();
        CRDrawContext context(new CPolygonDC(&mem, aPolygons), &view, CRDrawContext::OUTPUT_SCREEN);
        context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        pTruss->vDraw(&mem, &context, 0, 0);
        return aPolygons;
    };
    EXPECT_TRUE(draw(m_pBeam).empty()) << "no plate while it is switched off";

    vSetPlate(0, 20.0);
    const auto aPolygons = draw(m_pBeam);
    ASSERT_EQ(aPolygons.size(), 1u);
    ASSERT_EQ(aPolygons[0].size(), 4u);
    CGPoint aOutline[4];
    int nCount = 0;
    Plate().vGetPlanOutline(m_pBeam, aOutline, nCount);
    double yMin = DBL_MAX, yMax = -DBL_MAX;
    for (const POINT& p : aPolygons[0])
    {
        yMin = std::min(yMin, double(p.y));
        yMax = std::max(yMax, double(p.y));
    }
    EXPECT_NEAR(yMax - yMin, 100.0, 1.5) << "the plate's width across the beam";
    EXPECT_GT(view.pointBuffer.nGetCount(), 0) << "its edges snap";

    // A plain beam with the same record draws none.
    CRTruss* pBeam = pAdd(CGPoint(0, 1000), CGPoint(4000, 1000), 2, 0);
    // The copied record is switched on too, so the missing polygon comes from the kind of beam,
    // the last argument of pAdd, and not from an inactive plate.
    pBeam->pGetSteelPlate()->vCopyFrom(Plate());
    EXPECT_TRUE(draw(pBeam).empty());
}

TEST_F(SteelBeamPlateTest, In3DThePlateSitsOnTheFlangeAcrossItsReferenceEdge)
{
    struct Case
    {
        const char* pszName;
        int nReference;
        double dAdjust;
        // Across the beam in its frame: the chords run from 0 at the back
        // face to -200 at the front.
        double dFront, dBack;
    };
    const Case aCases[] = {
        {"front edge", 0, 0.0, -200.0, -100.0},
        {"front edge, 20 in", 0, 20.0, -180.0, -80.0},
        {"centre", 1, 0.0, -150.0, -50.0},
        {"back edge, 20 in", 2, 20.0, -120.0, -20.0},
    };
    for (const Case& c : aCases)
    {
        vSetPlate(c.nReference, c.dAdjust);
        CGLRecorder gl;
        {
            // The recorder collects what is drawn while this scope lives, and each case gets a new
            // one, so the extremes below belong to a single plate.
            CGLSinkScope scope(&gl);
            Plate().vDraw3D(nullptr, m_pBeam, true, false);
        }
        double yMin = DBL_MAX, yMax = -DBL_MAX, zMin = DBL_MAX, zMax = -DBL_MAX, xMax = -DBL_MAX;
        for (const CGLPrimitive& prim : gl.aPrims)
            for (const CGPoint& p : prim.aWorld)
            {
                yMin = std::min(yMin, p.y);
                yMax = std::max(yMax, p.y);
                zMin = std::min(zMin, p.z);
                zMax = std::max(zMax, p.z);
                xMax = std::max(xMax, p.x);
            }
        ASSERT_FALSE(gl.aPrims.empty()) << c.pszName;
        EXPECT_NEAR(yMin, c.dFront, 1e-6) << c.pszName;
        EXPECT_NEAR(yMax, c.dBack, 1e-6) << c.pszName;
        // The plate stands on the chord's top at 300 and ends its own height of 50 above it.
        EXPECT_NEAR(zMin, 300.0, 1e-6) << c.pszName;
        EXPECT_NEAR(zMax, 350.0, 1e-6) << c.pszName;
        EXPECT_NEAR(xMax, 4000.0, 1e-6) << c.pszName;
    }
    Plate().vSetActive(false);
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        Plate().vDraw3D(nullptr, m_pBeam, true, true);
    }
    EXPECT_TRUE(gl.aPrims.empty());
}

TEST_F(SteelBeamPlateTest, ASectionAcrossTheBeamTellsTheDesignProgramAboutThePlate)
{
    vSetPlate(1, 0.0);
    CGPoint o;
    m_pBeam->GetDesignOrigin(o, 1, -1);
    // A section line across the beam at 1000, from the front side.
    const CGLine line(CGPoint(1000, o.y - 500, 0), CGPoint(1000, o.y + 500, 0));
    CStringArray aEntries;
    m_pBeam->vAddChordSectionEntries(m_doc.get(), line, aEntries);
    // The chords may add entries of their own, so the plate's is looked for at the end of the
    // list. Its 500.00 is the middle of 450 to 550, its 2725.00 the flange at 2700 plus half the
    // height of 50; 7 is the unique id set in SetUp.
    ASSERT_GE(aEntries.GetSize(), 1);
    // Centred: 450 to 550 along the line; on the flange at 2400 + 300.
    EXPECT_STREQ((LPCTSTR)aEntries[aEntries.GetSize() - 1], "0,500.00,2725.00,100.00,50.00,7,201,0,B1");

    // A line that misses the plate's band adds nothing.
    CStringArray aMissed;
    // The centred plate reaches 50 to either side of o.y, so a line starting at 60 begins 10
    // beyond its edge.
    Plate().vAddCrossingText(m_pBeam, CGLine(CGPoint(1000, o.y + 60, 0), CGPoint(1000, o.y + 500, 0)), aMissed);
    EXPECT_EQ(aMissed.GetSize(), 0);
    // Neither does a switched-off plate.
    Plate().vSetActive(false);
    Plate().vAddCrossingText(m_pBeam, line, aMissed);
    EXPECT_EQ(aMissed.GetSize(), 0);
}

TEST_F(SteelBeamPlateTest, TheFlangeUnderThePlateIsTheChordLineAtTheStations)
{
    // RemoveAll drops the pointers without freeing the chords, so they are deleted first.
    for (INT_PTR i = 0; i < m_pBeam->m_aChords.GetSize(); ++i)
        delete m_pBeam->m_aChords[i];
    m_pBeam->m_aChords.RemoveAll();
    CGLine line;
    vFindChordLineAt(line, m_pBeam, 100.0, 200.0);
    EXPECT_TRUE(line.m_ptStart.bNear2D(CGPoint(0, 0)));
    EXPECT_NEAR(line.m_ptEnd.x, m_pBeam->dGetLength(), 1e-6) << "without chords the beam's length";

    vAddChord(0.0, 1500.0, 300.0);
    vAddChord(1600.0, 4000.0, 300.0, 400.0);
    struct Case
    {
        const char* pszName;
        // The stations x0 and x1 are looked up against chords of 0 to 1500 and 1600 to 4000. In
        // the gap the smaller distance wins: 1520 to 1560 is 20 from the first chord and 40 from
        // the second, 1570 to 1590 is 70 from the first and 10 from the second.
        double x0, x1, dStartX;
    };
    const Case aCases[] = {
        {"inside the first", 100.0, 200.0, 0.0},
        {"the second end inside the second", 1550.0, 1700.0, 1600.0},
        {"in the gap, nearer the first", 1520.0, 1560.0, 0.0},
        {"in the gap, nearer the second", 1570.0, 1590.0, 1600.0},
        {"beyond both", 4100.0, 4200.0, 1600.0},
    };
    for (const Case& c : aCases)
    {
        vFindChordLineAt(line, m_pBeam, c.x0, c.x1);
        // The start tells the chords apart: 0 means the first, 1600 the second.
        EXPECT_NEAR(line.m_ptStart.x, c.dStartX, 1e-6) << c.pszName;
    }
    // The line returned is the whole sloping top of the second chord, 300 rising to 400. Cut at
    // the stations it would start at 350 instead.
    GetSteelBeamTopLine(line, m_pBeam, 2800.0, 2900.0);
    EXPECT_NEAR(line.m_ptStart.z, 300.0, 1e-6);
    EXPECT_NEAR(line.m_ptEnd.z, 400.0, 1e-6);
}

TEST_F(SteelBeamPlateTest, TrussesOnThePlateBearOnItsEdgesAndItsTop)
{
    // Crosses the beam at right angles at x = 1000, and its level of 2450 is the beam's 2400 plus
    // the plate's height of 50.
    CRTruss* pCarried = pAdd(CGPoint(1000, -2000, 2450), CGPoint(1000, 2000, 2450));
    CGPoint g, h;
    const CGPoint a(1000, -2000), b(1000, 2000);
    ASSERT_TRUE(m_pBeam->bGetCarryingStretch(m_doc.get(), pCarried, a, b, g, h, true));
    EXPECT_NEAR(g.dDist(h), 200.0, 1e-6) << "without a plate the beam's own faces";
    EXPECT_DOUBLE_EQ(g.z, 2400.0);

    vSetPlate(0, 20.0);
    ASSERT_TRUE(m_pBeam->bGetCarryingStretch(m_doc.get(), pCarried, a, b, g, h, true));
    EXPECT_NEAR(g.dDist(h), 100.0, 1e-6);
    // The smaller distance is taken because the order of g and h is left open. Together with the
    // length of 100 it places the stretch at 20 to 120 from the front face.
    EXPECT_NEAR(std::min(dIn(g), dIn(h)), 20.0, 1e-6);
    EXPECT_DOUBLE_EQ(g.z, 2450.0) << "raised by the plate's height";
    EXPECT_DOUBLE_EQ(h.z, 2450.0);

    // Without the steel-profile question the beam's faces stand, raised.
    ASSERT_TRUE(m_pBeam->bGetCarryingStretch(m_doc.get(), pCarried, a, b, g, h, false));
    // The last argument decides the width alone: false gives the beam's full 200 again, yet the
    // level still includes the plate.
    EXPECT_NEAR(g.dDist(h), 200.0, 1e-6);
    EXPECT_DOUBLE_EQ(g.z, 2450.0);
}

TEST_F(SteelBeamPlateTest, NewMembersTakeTheProjectsPlateWhichTheProjectFileKeeps)
{
    CRSteelBeamPlate* pDefaults = m_doc->pGetDefaultSteelBeamPlate();
    ASSERT_NE(pDefaults, nullptr);
    EXPECT_FALSE(pDefaults->m_bActive) << "a new project's plate is off";
    EXPECT_DOUBLE_EQ(pDefaults->m_dWidth, 100.0);
    pDefaults->vSetActive(true);
    pDefaults->vSetWidth(120.0);
    pDefaults->vSetReference(2);

    // The record is taken over when the truss is constructed, so the project's values have to be
    // set before this line.
    CRTruss beam(m_doc.get(), 0);
    EXPECT_TRUE(beam.pGetSteelPlate()->m_bActive);
    EXPECT_DOUBLE_EQ(beam.pGetSteelPlate()->m_dWidth, 120.0);
    EXPECT_EQ(beam.pGetSteelPlate()->m_nReference, 2);

    struct Case
    {
        const char* pszName;
        // Format 417 stores no plate, so the width falls back to 100 although the writing project
        // holds 120. Whether the plate is on then depends on the design code, and code 3 switches
        // it on.
        short nFormat, nCode;
        bool bActive;
        double dWidth;
    };
    const Case aCases[] = {
        {"a current file keeps the plate", 589, 0, true, 120.0},
        {"an older file has none stored", 417, 0, false, 100.0},
        {"an older file of design code 3 has it on", 417, 3, true, 100.0},
    };
    for (const Case& c : aCases)
    {
        // The code is set on the writing document; the newly made reader has to learn it from the
        // stored settings before it can decide about the plate.
        m_doc->eDesignCode = c.nCode;
        std::vector<BYTE> aBytes =
            aStoreInDoc(*m_doc, c.nFormat, [&](CArchive& ar) { m_doc->vSerializeProjectSettings(ar, false); });
        CKapDoc read;
        EXPECT_TRUE(bLoadFromDoc(read, c.nFormat, aBytes, [&](CArchive& ar) { read.vSerializeProjectSettings(ar, false); }))
            << c.pszName;
        EXPECT_EQ(read.pGetDefaultSteelBeamPlate()->m_bActive, c.bActive) << c.pszName;
        EXPECT_DOUBLE_EQ(read.pGetDefaultSteelBeamPlate()->m_dWidth, c.dWidth) << c.pszName;
    }
    // The last case stored with format 417, so the fixture's document is put back to 589.
    m_doc->m_nFormatVersion = 589;
}
