// Commands a truss allows, its vertical moves and its plain settings.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"

#include <cmath>
#include <vector>

namespace {

// Runs the truss without a real user interface: the test driver supplies the answers to message
// boxes and records what no test asked for. The document is forced as the current one, so that
// settings changed through m_doc are the ones the truss reads.
class TrussEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vUseResourceLibrary();
        CKvTestDriver::Install();
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // Read before the reset. A box that a test did not prepare for fails the test here, even
        // when all its own checks passed.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        vSetForcedDoc(nullptr);
    }
    CKapDoc m_doc;
};

TEST_F(TrussEditTest, CommandsATrussAllows)
{
    CRTruss truss;
    struct Case
    {
        UINT nCommand;
        bool bEnabled;
    } cases[] = {
        {32773, true}, {32847, true}, {33016, true}, {33200, true},
        {33018, false}, {33022, false},
        {32885, false}, {32896, false}, {32939, false}, {32990, false},
        {33001, false}, {33006, false}, {33013, false}, {33047, false},
        {33107, false}, {33126, false},
    };
    // On a plain new truss the first four commands are enabled. The rest are refused, and two of
    // them, 33107 and 33126, are switched on below by giving the truss the data they work on.
    for (const Case& c : cases)
        EXPECT_EQ(truss.bCommandEnabled(c.nCommand), c.bEnabled) << c.nCommand;

    truss.pGetAuxData()->m_aManualCuts.Add(CRCutData());
    EXPECT_TRUE(truss.bCommandEnabled(33107));

    // Resetting overridden transfer needs the project switch and a carrier
    // the user chose; loads the truss receives are no override of its own.
    truss.pGetAuxData()->m_aIncoming.Add(CRTransferData());
    m_doc.pGetCommon()->vSetInt(72, 1);
    // The project switch is on, but the truss has an incoming load only, which does not count as
    // an override.
    EXPECT_FALSE(truss.bCommandEnabled(33126));
    truss.pGetAuxData()->m_aManual.Add(CRTransferData());
    EXPECT_TRUE(truss.bCommandEnabled(33126));
    m_doc.pGetCommon()->vSetInt(72, 0);
    // The manual entry is still there, so the switch alone takes the command away again.
    EXPECT_FALSE(truss.bCommandEnabled(33126));
}

TEST_F(TrussEditTest, ResettingOverriddenTransferDropsOnlyTheUsersCarriers)
{
    CRTruss truss;
    CRTrussAuxData& aux = *truss.pGetAuxData();
    aux.m_aManual.Add(CRTransferData());
    aux.m_aIncoming.Add(CRTransferData());
    aux.m_aCarriers.Add(CRCarrierEntry());
    // Of the three lists only m_aManual is emptied. The other two hold one entry each so that an
    // overly broad clear would show.
    truss.vClearTransferItems();
    EXPECT_EQ(aux.m_aManual.GetSize(), 0);
    EXPECT_EQ(aux.m_aIncoming.GetSize(), 1) << "what others pass to the truss stays";
    EXPECT_EQ(aux.m_aCarriers.GetSize(), 1) << "the automatic carriers are the update's to change";
}

TEST_F(TrussEditTest, TheChordSideCanBeToggledOnADesignedTrussWithAMemberOffItsPlane)
{
    // y of a chord's first site-cut point: across the truss, 0 on its plane.
    struct Case
    {
        const char* pszName;
        short nDesignState;
        // One value per chord. State 0 refuses the command whatever the chords are, and state 1
        // allows it without any. With state 2 the chords decide: -0.5 still counts as on the plane
        // and -30 does not, so the distance matters and not its sign.
        std::vector<double> aChordY;
        bool bEnabled;
    } cases[] = {
        {"no design file", 0, {}, false},
        {"designed, chords not read", 1, {}, true},
        {"designed, every chord on the plane", 2, {0.0, -0.5}, false},
        {"designed, one chord standing off", 2, {0.0, -30.0}, true},
        {"no design file, a chord standing off", 0, {45.0}, false},
    };
    for (const Case& c : cases)
    {
        CRTruss truss;
        truss.m_nDesignState = c.nDesignState;
        for (double y : c.aChordY)
        {
            auto* pChord = new CRChord;
            pChord->m_nMemberKind = 1;
            // Both points of a chord get the same y, so the chord runs parallel to the truss plane
            // at that distance.
            pChord->m_SiteCutOutline.m_aPnts.Add(CGPoint(0, y, 0));
            pChord->m_SiteCutOutline.m_aPnts.Add(CGPoint(500, y, 0));
            truss.m_aChords.Add(pChord);
        }
        EXPECT_EQ(truss.bCommandEnabled(33173), c.bEnabled) << c.pszName;
    }
}

TEST_F(TrussEditTest, MovingUpKeepsAnEndOnItsLineOnlyWhenItsRoofMovesAlong)
{
    CRRoofSurface surface;
    CRRoofSurfaceLine line(&surface);
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0, 0);
    truss.m_Pnt[1] = CGPoint(4000, 0, 0);
    truss.m_dEndHeight[0] = 2400;
    truss.m_dEndHeight[1] = 2500;
    // Both ends get the full set of fields of an end that follows a line. They are written
    // directly, without the linking method, so the line knows nothing of the truss.
    for (short i = 0; i < 2; ++i) {
        truss.m_pEndObject[i] = &line;
        truss.m_nEndState[i] = 1;
        truss.m_nEndCode[i] = 104;
        truss.m_bEndFollowsLine[i] = 1;
    }
    CRObAr aMoved;
    // The list names the surface, not the line. The truss has to go from the line at its end to
    // the surface that owns it to see that the roof moves along.
    aMoved.Add(&surface);
    // Both end heights rise by 100, from 2400 to 2500 and from 2500 to 2600, and the ends go on
    // following their line.
    truss.vMoveZ(100, &aMoved, 0);
    EXPECT_DOUBLE_EQ(truss.m_dEndHeight[0], 2500);
    EXPECT_DOUBLE_EQ(truss.m_dEndHeight[1], 2600);
    EXPECT_TRUE(truss.m_bEndFollowsLine[0]);
    CRObAr aNothing;
    // The roof stays behind this time, so the ends can no longer lie on the line and both follow
    // flags are cleared.
    truss.vMoveZ(100, &aNothing, 0);
    EXPECT_FALSE(truss.m_bEndFollowsLine[0]);
    EXPECT_FALSE(truss.m_bEndFollowsLine[1]);
    EXPECT_DOUBLE_EQ(truss.m_Pnt[0].y, 0.0) << "only bracing moves sideways";

    CRTruss brace;
    brace.m_Type = CRTrussType(4, 1);
    brace.m_Pnt[0] = CGPoint(0, 0, 0);
    brace.m_Pnt[1] = CGPoint(4000, 0, 0);
    brace.m_dRotation = 45.0;
    // At a rotation of 45 degrees a rise of 100 goes with an equal shift sideways, so y becomes
    // 100 at both ends and x stays. The list of moved objects may be null here.
    brace.vMoveZ(100, nullptr, 0);
    EXPECT_NEAR(brace.m_Pnt[0].y, 100.0, 1e-9);
    EXPECT_NEAR(brace.m_Pnt[1].y, 100.0, 1e-9);
    EXPECT_NEAR(brace.m_Pnt[1].x, 4000.0, 1e-9);
}

TEST_F(TrussEditTest, TurningOffReceivedLoadTransferAsksFirst)
{
    CRTruss truss;
    truss.m_strDesignName = "T7";
    truss.m_bActLTReceiver = 1;
    CKvTestDriver::AnswerMessageBox("Received load transfer has been turned off on T7.", IDOK);
    // Answering OK keeps the receiver on although 0 was asked for. Cancel, below, is the answer
    // that lets it go off.
    truss.vSetActLTReceiver(0);
    EXPECT_TRUE(truss.bGetActLTReceiver());
    CKvTestDriver::AnswerMessageBox("Select Cancel to stop it being re-enabled.", IDCANCEL);
    truss.vSetActLTReceiver(0);
    EXPECT_FALSE(truss.bGetActLTReceiver());
    // No answer is prepared because switching on asks nothing. A box here would be reported in
    // TearDown.
    truss.vSetActLTReceiver(1);
    EXPECT_TRUE(truss.bGetActLTReceiver());
}

TEST_F(TrussEditTest, SettingsWithRules)
{
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0, 100);
    truss.m_Pnt[1] = CGPoint(4000, 2000, 300);
    CGPoint c;
    // The centre is the mean in all three directions, the height included: (100 + 300) / 2 = 200.
    truss.GetCentrePnt(c);
    EXPECT_TRUE(c.bEqual(CGPoint(2000, 1000, 200)));

    truss.m_bTransferChamfer = 0;
    truss.m_nStoredChamfer = 1;
    // Switching on keeps a stored value of 1. Switching off replaces it with -1.
    truss.vSetTransferChamfer(1);
    EXPECT_EQ(truss.m_nStoredChamfer, 1);
    truss.vSetTransferChamfer(0);
    EXPECT_EQ(truss.m_nStoredChamfer, -1);
    EXPECT_FALSE(truss.bTransferChamfer());

    // The heel code picks the setting to read for that end: 5 reads m_dSetting137 and 6 reads
    // m_dSetting138. A code of 4 gives 0 although the setting still holds 22.
    truss.m_nHeel[0] = 5;
    truss.m_nHeel[1] = 6;
    truss.m_dSetting137[0] = 11;
    truss.m_dSetting138[1] = 22;
    EXPECT_DOUBLE_EQ(truss.dGetHeelValue(0), 11);
    EXPECT_DOUBLE_EQ(truss.dGetHeelValue(1), 22);
    truss.m_nHeel[1] = 4;
    EXPECT_DOUBLE_EQ(truss.dGetHeelValue(1), 0);

    // The code is the number plus 100, so 63 gives 163.
    truss.vSetMacroNumber(63);
    EXPECT_EQ(truss.nGetMacroCode(), 163);
    EXPECT_TRUE(truss.bIsMacroMade());
    EXPECT_TRUE(truss.bIsMacro163());
    // The list holds the resulting codes, hence the 100 taken off before the call. Code 151, tried
    // below, lies between two of them and is refused, so the codes cannot be tested as a range.
    for (int n : {149, 150, 152, 155})
        EXPECT_TRUE((truss.vSetMacroNumber(n - 100), truss.bIsMonoMacroTruss())) << n;
    truss.vSetMacroNumber(51);
    EXPECT_FALSE(truss.bIsMonoMacroTruss());

    truss.m_nDesignState = 2;
    truss.m_nMarkState = 0;
    // On a designed truss the first change, from 0 to 3, returns false and so does setting 3
    // again. The change from 3 to 4 returns true. With design state 0 the change to 5 returns
    // false.
    EXPECT_FALSE(truss.bSetMarkState(3));
    EXPECT_FALSE(truss.bSetMarkState(3));
    EXPECT_TRUE(truss.bSetMarkState(4));
    truss.m_nDesignState = 0;
    EXPECT_FALSE(truss.bSetMarkState(5));

    // Members that never pass loads on never report passing them.
    CRTruss board;
    board.m_Type = CRTrussType(3, 0);
    board.m_bActLTSource = 1;
    if (!board.m_Type.bCanPassLoads()) {
        // The setter leaves the stored 1 untouched for such a member, and the getter answers false
        // in spite of it.
        board.vSetActLTSource(0);
        EXPECT_EQ(board.m_bActLTSource, 1);
        EXPECT_FALSE(board.bGetActLTSource());
    }

    CRTruss dormer;
    dormer.m_Type = CRTrussType(0, 6);
    // The setting turns the default off for the dormer type, while the plain truss keeps it.
    m_doc.pGetCommon()->vSetInt(74, 1);
    EXPECT_FALSE(dormer.bDefaultEndOption(&m_doc));
    EXPECT_TRUE(truss.bDefaultEndOption(&m_doc));

    truss.m_Type = CRTrussType(0, 3);
    // For variant 3 the answer follows this setting. Variant 4, at the end, is refused with the
    // setting still on.
    m_doc.pGetCommon()->vSetInt(65, 0);
    EXPECT_FALSE(truss.bLoadPageOption());
    m_doc.pGetCommon()->vSetInt(65, 1);
    EXPECT_TRUE(truss.bLoadPageOption());
    truss.m_Type = CRTrussType(0, 4);
    EXPECT_FALSE(truss.bLoadPageOption());

    truss.m_nPlies = 3;
    CRIDTruss id(0, 0, -1, &truss);
    // Mirroring swaps the end, 0 to 1, and counts the plies from the other side: with 3 plies, ply
    // 0 becomes 3 - 1 - 0 = 2.
    id.vMirror();
    EXPECT_EQ(id.m_nEnd, 1);
    EXPECT_EQ(id.m_nPly, 2);
}

} // namespace
