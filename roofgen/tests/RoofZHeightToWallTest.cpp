// The roof height calculator at a wall: the formulas with each value locked,
// the relative and absolute modes, and the dialog writing pitch, eaves height
// and overhang back to the roof surface.
#include "PlaneMacroSupport.h"

#include "roof/RPlaneLimitLine.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/RRoofZHeightToWall.h"
#include "trussdata/RDimensions.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>
#include <memory>

namespace
{

constexpr double dTan30 = 0.57735026918962576;

// Loads a 30 degree rafter with a 600 overhang and an end height of 2000. Only the last setter
// passes true, the flag that asks for recalculation, so the derived values are worked out once all
// four inputs are in place.
void vCalc30(CRRoofZHeightCalculator& c)
{
    c.vSetPitch(30, false);
    c.vSetOverhang(600, false);
    c.vSetOffset(0, false);
    c.vSetEndHeight(2000, true);
}

// The end height is the locked value at first. The wall plate lies one overhang further up the
// slope, at 2000 + 600 * tan 30 = 2346.41, and with no offset the offset height equals it. The
// cantilever is the plan length over which the rafter climbs from its vertical depth to the plate
// height.
TEST(ZHeightCalculator, EachLockedValueStaysWhileTheOthersFollow)
{
    CRRoofZHeightCalculator c;
    vCalc30(c);
    EXPECT_NEAR(c.dGetWallPlateHeight(), 2000 + 600 * dTan30, 1e-9);
    EXPECT_NEAR(c.dGetOffsetHeight(), c.dGetWallPlateHeight(), 1e-9);
    EXPECT_NEAR(c.dGetCantilever(), (c.dGetWallPlateHeight() - c.dGetVerticalDepth()) / dTan30, 1e-9);
    EXPECT_NEAR(c.dGetSopOverhang(), 600 - c.dGetCantilever(), 1e-9);

    // A longer overhang cannot move the locked end, so the wall plate rises to 2000 + 800 * tan 30
    // = 2461.88.
    c.vSetOverhang(800, true);
    EXPECT_DOUBLE_EQ(c.dGetEndHeight(), 2000) << "the locked end height";
    EXPECT_NEAR(c.dGetWallPlateHeight(), 2000 + 800 * dTan30, 1e-9);

    // The offset only picks another point on the same rafter line: the plate and end heights stay,
    // while the height at the offset falls by 100 * tan 30 = 57.74.
    const double dG = c.dGetWallPlateHeight(), dK = c.dGetOffsetHeight();
    c.vSetLockIndex(CRRoofZHeightCalculator::LOCK_OFFSET_HEIGHT, true);
    c.vSetOffset(100, true);
    EXPECT_NEAR(c.dGetWallPlateHeight(), dG, 1e-9);
    EXPECT_NEAR(c.dGetEndHeight(), 2000, 1e-9);
    EXPECT_NEAR(c.dGetOffsetHeight(), dK - 100 * dTan30, 1e-9);

    // Setting a height also moves the lock to it. The deeper rafter that follows therefore leaves
    // the plate at 2500 and changes only what depends on depth, such as the vertical depth of 200
    // / cos 30 = 230.94.
    c.vSetWallPlateHeight(2500, true);
    EXPECT_EQ(c.nGetLockIndex(), CRRoofZHeightCalculator::LOCK_WALL_PLATE);
    c.vSetRafterDepth(200, true);
    EXPECT_DOUBLE_EQ(c.dGetWallPlateHeight(), 2500);
    EXPECT_NEAR(c.dGetVerticalDepth(), 200 / std::cos(M_PI / 6), 1e-9);
}

TEST(ZHeightCalculator, ModesWholeTurnsAndUnusablePitches)
{
    CRRoofZHeightCalculator c;
    vCalc30(c);
    // Relative heights are counted from the top of the wall, so an end height of 2000 on a 2400
    // wall is 4400 in absolute terms. Switching the mode adds 2400 to each height but leaves the
    // absolute end height alone, since the rafter itself has not moved.
    c.vSetWallHeight(2400, true);
    const double dG = c.dGetWallPlateHeight(), dK = c.dGetOffsetHeight();
    EXPECT_DOUBLE_EQ(c.dGetAbsEndHeight(), 4400);
    c.vSetMode(CRRoofZHeightCalculator::MODE_ABSOLUTE, true);
    EXPECT_NEAR(c.dGetEndHeight(), 4400, 1e-9);
    EXPECT_NEAR(c.dGetWallPlateHeight(), dG + 2400, 1e-9);
    EXPECT_NEAR(c.dGetOffsetHeight(), dK + 2400, 1e-9);
    EXPECT_DOUBLE_EQ(c.dGetAbsEndHeight(), 4400);

    CRRoofZHeightCalculator turned, plain;
    vCalc30(turned);
    vCalc30(plain);
    turned.vSetPitch(390, true);
    EXPECT_NEAR(turned.dGetWallPlateHeight(), plain.dGetWallPlateHeight(), 1e-6);

    // The cantilever is divided by the tangent, which is 0 for a level rafter, so it keeps its
    // last value and the error is raised. The plate height only multiplies by the tangent and is
    // still updated, to 2000 + 600 * 0 = 2000.
    CRRoofZHeightCalculator flat;
    vCalc30(flat);
    const double dH = flat.dGetCantilever();
    flat.vSetPitch(0, true);
    EXPECT_TRUE(flat.bHasError()) << "no cantilever from a level rafter";
    EXPECT_DOUBLE_EQ(flat.dGetCantilever(), dH);
    EXPECT_DOUBLE_EQ(flat.dGetWallPlateHeight(), 2000);

    // At 90 degrees there is no tangent at all, so even the plate height cannot be worked out and
    // stays as it was.
    CRRoofZHeightCalculator steep;
    vCalc30(steep);
    const double dSteepG = steep.dGetWallPlateHeight();
    steep.vSetPitch(90, true);
    EXPECT_TRUE(steep.bHasError());
    EXPECT_DOUBLE_EQ(steep.dGetWallPlateHeight(), dSteepG) << "the derived values keep their last values";
}

// A tangent that cannot be taken is not usable either: answering yes there
// would let a setter divide by a tangent it never got.
TEST(ZHeightCalculator, OnlyATangentThatCanBeTakenAndIsNotLevelIsUsable)
{
    const struct
    {
        const char* szName;
        double dPitch;
        bool bUsable;
    } aCases[] = {
        {"thirty degrees", 30.0, true},
        {"level", 0.0, false},
        {"upright: no tangent to take", 90.0, false},
        {"upright a whole turn on", 450.0, false},
        {"steep downward", -60.0, true},
    };
    for (const auto& c : aCases)
    {
        CRRoofZHeightCalculator calc;
        // The pitch is set without recalculating and the error is cleared, so an error seen below
        // can only come from bTanUsable itself, which raises it whenever it answers no.
        calc.vSetPitch(c.dPitch, false);
        calc.vClearError();
        EXPECT_EQ(calc.bTanUsable(), c.bUsable) << c.szName;
        EXPECT_EQ(calc.bHasError(), !c.bUsable) << c.szName;
    }
}

// One wall 10 m long with its top at 2400, under a 30 degree surface whose eaves line runs 600
// outside the wall line. The wall holds a plain pointer to its type, so the fixture keeps the type
// alive while the tests use the wall.
struct ZHeightToWallDlg : public PlaneMacroDialogFixture
{
    std::unique_ptr<CRWallType> pType;
    CRWall* pWall = nullptr;
    CRRoofSurface* pSurface = nullptr;

    void SetUp() override
    {
        PlaneMacroDialogFixture::SetUp();
        pType = std::make_unique<CRWallType>();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        pType->vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
        pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = pType.get();
        pWall->nRef = 1;
        pWall->nDir = 2;
        pWall->PntStart = CGPoint(0, 0);
        pWall->PntEnd = CGPoint(10000, 0);
        // Both ends get the same top, which makes the wall height 2400 wherever along the wall the
        // dialog is asked.
        for (short n = 0; n < 2; ++n)
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        doc.pGetWallAr()->Add(pWall);
        CRRoofPlane* pPlane = pAddClosedPlane(doc, {{-1000, -600}, {11000, -600}, {11000, 6000}, {-1000, 6000}}, 1);
        pSurface = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), 30.0);
        pSurface->vSetBaseHeight(0, 2400);
        pSurface->vSetBaseHeight(1, 2400);
        // Dimension 0 is the global rafter depth that the dialog shows in box 3165 and can write
        // back.
        doc.pGetDimensions()->vSetDim(0, 150);
    }
};

TEST_F(ZHeightToWallDlg, TypingALengthLocksItAndOkWritesPitchHeightAndOverhang)
{
    const double dOverhang = pSurface->dGetOverhangAtWall(&doc, pWall);
    CRRoofZHeightToWallDlg dlg(pSurface, pWall, CGPoint(5000, 0));
    CKvTestDriver::AnswerDialog(630, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(3164), CString("30"));
        EXPECT_EQ(s.GetText(3165), CString("150"));
        EXPECT_FALSE(s.IsEnabled(1336)) << "the wall height is read from the wall";
        EXPECT_TRUE(s.IsEnabled(3169)) << "the end height starts locked";
        // Typing into a length moves the lock to it: the plate box stays enabled, the end height
        // is disabled, and the matching lock button 3172 is checked. From here the plate height
        // holds at 3000 while the overhang and pitch change.
        s.SetText(3167, "3000");
        EXPECT_TRUE(s.IsEnabled(3167));
        EXPECT_FALSE(s.IsEnabled(3169));
        EXPECT_EQ(s.GetCheck(3172), (UINT)BST_CHECKED);
        s.SetText(1694, "700");
        EXPECT_EQ(s.GetText(3167), CString("3000")) << "the wall plate height stays";
        s.SetText(3164, "35");
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(pSurface->m_dPlaneAngle, 35.0);
    // The end lies 700 outside a plate fixed at 3000, so it is 3000 - 700 * tan 35 = 2509.85 above
    // the wall. The surface stores absolute heights, hence 4909.85 at both base points.
    const double dEnd = 3000 - 700 * std::tan(35 * M_PI / 180);
    EXPECT_NEAR(pSurface->dGetBaseHeight(0), dEnd + 2400, 1e-6) << "relative heights stand on the wall";
    EXPECT_NEAR(pSurface->dGetBaseHeight(1), dEnd + 2400, 1e-6);
    EXPECT_NEAR(pSurface->dGetOverhangAtWall(&doc, pWall), 700, 0.01) << "was " << dOverhang;
    EXPECT_FALSE(dlg.bMatched());
    EXPECT_EQ(CRRoofZHeightToWallDlg::s_nLastLock, CRRoofZHeightCalculator::LOCK_WALL_PLATE);
    // The last lock is static and outlives the dialog, so it is put back to the end height for
    // tests that expect to start with that one locked.
    CRRoofZHeightToWallDlg::s_nLastLock = CRRoofZHeightCalculator::LOCK_END_HEIGHT;
}

TEST_F(ZHeightToWallDlg, ANewRafterDepthAsksFirstAndCancelKeepsTheDialogOpen)
{
    CRRoofZHeightToWallDlg dlg(pSurface, pWall, CGPoint(5000, 0));
    CKvTestDriver::AnswerDialog(630, [&](CKvDialogScript& s) {
        s.SetText(3165, "200");
        // The answer must be waiting before Ok is called, because the question comes up inside
        // that call. Cancelling it cancels only the closing, and the script goes on with the same
        // dialog.
        CKvTestDriver::AnswerMessageBox("Change the global rafter height?", IDCANCEL);
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        EXPECT_DOUBLE_EQ(pSurface->m_dPlaneAngle, 30.0);
        // This switches off the pitch match and leaves the end height match on, which is enough to
        // keep button 1248 enabled.
        s.Click(3178);
        EXPECT_TRUE(s.IsEnabled(1248)) << "one match box is still on";
        CKvTestDriver::AnswerMessageBox("Change the global rafter height?", IDYES);
        s.Click(1248);
    });
    // The match button ends the dialog with its own id instead of IDOK, so a caller has to test
    // for both. The rafter depth is written on this way out too, once the question is answered
    // with yes.
    EXPECT_EQ(dlg.DoModal(), 1248);
    EXPECT_TRUE(dlg.bMatched());
    EXPECT_FALSE(dlg.bMatchPitch());
    EXPECT_TRUE(dlg.bMatchEndHeight());
    EXPECT_EQ(doc.pGetDimensions()->nGetDim(0), 200);
}
} // namespace
