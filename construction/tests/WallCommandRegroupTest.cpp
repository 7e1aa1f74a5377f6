// A firewall drawn with the wall command splits the trusses below its top
// that it passes through.
#include "commands/tests/CommandTestSupport.h"
#include "construction/tests/ConstructionTestSupport.h"

#include "construction/RCmdWall.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

namespace
{
// Runs the wall command on a plan view to lay one firewall across one truss, then checks that the
// truss became two pieces ending at the wall's faces. The fixture supplies the firewall type and
// its height.
class WallCommandRegroup : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pType = pAddCurrentWallType(m_pDoc, "Fire", CRWallType::KIND_FIREWALL);
        // The firewall rises to 5000, above the trusses.
        m_pDoc->pGetCommon()->vSetReal(2, 5000.0);
        // This flag is static and outlasts the fixture, so TearDown sets it back to 1; left on,
        // the property sheet would open before the chain is kept.
        CRCmdWall::s_bShowProps = 0;
    }
    void TearDown() override
    {
        CRCmdWall::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    CRWallType* m_pType = nullptr;
};

TEST_F(WallCommandRegroup, AFirewallChainSplitsTheTrussesItCrosses)
{
    auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    // The truss runs along x = 1000, so a wall from (0, 0) to (4000, 0) crosses it halfway.
    pTruss->vSetPnt(0, CGPoint(1000, -3000));
    pTruss->vSetPnt(1, CGPoint(1000, 3000));
    pTruss->m_dWidth = 45.0;
    // Standing at 2400 of its own, below the firewall's top.
    pTruss->m_dSupportLevel = 2400.0;
    pTruss->m_bSupportLevelRelative = 1;
    pTruss->m_strMark = "T1";
    m_pDoc->pGetTrussAr()->Add(pTruss);

    m_pMain->vSetCommand(new CRCmdWall(32791));
    AfxPumpPendingMessages();
    vEnter(0, 0);
    vEnter(4000, 0);
    // Repeating the last point ends the chain and commits its single wall.
    vEnter(4000, 0);
    ASSERT_EQ(m_pDoc->pGetWallAr()->GetSize(), 1);
    ASSERT_TRUE(static_cast<CRWall*>(m_pDoc->pGetWallAr()->GetAt(0))->bIsFirewall());
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 2);
    // The original object is shortened in place and stays first in the array.
    EXPECT_EQ(m_pDoc->pGetTrussAr()->pGetTruss(0), pTruss);
    EXPECT_NEAR(pTruss->pGetPnt(1)->y, -200.0, 1e-6) << "ends at the wall's near face";
    CRTruss* pPiece = m_pDoc->pGetTrussAr()->pGetTruss(1);
    // The added piece runs from its outer end inwards, 3000 to 0, leaving y = -200 to 0 for the
    // wall.
    EXPECT_NEAR(pPiece->pGetPnt(0)->y, 3000.0, 1e-6);
    EXPECT_NEAR(pPiece->pGetPnt(1)->y, 0.0, 1e-6) << "from the far face on";
}
} // namespace
