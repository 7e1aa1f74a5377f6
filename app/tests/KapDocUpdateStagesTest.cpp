// Stages of the model update that keep the trusses consistent with each
// other: load links to removed trusses, the design names shared between the
// plan and the truss list, and the wall-plate straps of the selected walls.
#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/RSelAr.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/DriverTestSupport.h"
#include "trussdata/RBasicTruss.h"
#include "truss/Truss.h"
#include "walls/RWall.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class KapDocUpdateStagesTest : public RuntimeDriverTest
{
protected:
    void TearDown() override
    {
        m_doc.DeleteContents();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }

    CRTruss* pAddTruss(const char* pszMark, double dY)
    {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = pszMark;
        pTruss->m_Pnt[0] = CGPoint(0, dY, 0);
        pTruss->m_Pnt[1] = CGPoint(6000, dY, 0);
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }

    static void vAddIncoming(CRTruss* pCarrier, CRTruss* pSource)
    {
        CRTransferData entry;
        entry.m_pObject = pSource;
        pCarrier->pGetAuxData()->m_aIncoming.Add(entry);
    }

    static bool bNames(CRTruss* pTruss, const CRTruss* pOther)
    {
        CObArray aPartners;
        pTruss->pGetAuxData()->vGetLoadLinkPartners(aPartners);
        for (INT_PTR i = 0; i < aPartners.GetSize(); ++i)
            if (aPartners[i] == pOther)
                return true;
        return false;
    }

    // The truss leaves the project as a delete command takes it out.
    void vDeleteTruss(CRTruss* pTruss)
    {
        bRemoveObject(*m_doc.pGetTrussAr(), pTruss);
        CForcedDocScope forced(&m_doc);
        delete pTruss;
    }

    CKapDoc m_doc;
};

TEST_F(KapDocUpdateStagesTest, LoadLinksToADeletedTrussGoAtTheNextUpdateEvenWithAutoUpdateOff)
{
    CRTruss* pGirder = pAddTruss("G1", 0);
    CRTruss* pOther = pAddTruss("G2", 3000);
    CRTruss* pJack = pAddTruss("J1", 1500);
    CRTruss* pAlsoGone = pAddTruss("J2", 2000);
    // A rebuilt print index would take the print flag from this second G1.
    CRTruss* pGirderTwin = pAddTruss("G1", 600);
    vAddIncoming(pGirder, pJack);
    vAddIncoming(pOther, pJack);
    vAddIncoming(pAlsoGone, pJack);
    // The jack's own data names its carriers, so they are the ones told.
    pJack->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry{pGirder, 0});
    pJack->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry{pOther, 1});
    pJack->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry{pAlsoGone, 1});
    ASSERT_TRUE(bNames(pGirder, pJack));

    CWinApp app("KapDocUpdateStagesTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    frame.m_bLayoutAutoUpdate = 0;

    const CRTruss* pGone = pJack;
    vDeleteTruss(pJack);
    // A receiving truss that went as well is never touched again.
    vDeleteTruss(pAlsoGone);
    EXPECT_EQ(m_doc.nGetPendingLoadLinkRemovals(), 2);
    // Until an update runs the links stay as they were.
    EXPECT_TRUE(bNames(pGirder, pGone));

    m_doc.vUpdateModel(0x7FF);
    EXPECT_FALSE(bNames(pGirder, pGone));
    EXPECT_FALSE(bNames(pOther, pGone));
    EXPECT_EQ(m_doc.nGetPendingLoadLinkRemovals(), 0);
    // Nothing else was recomputed: the print index was never built.
    EXPECT_EQ(pGirderTwin->m_bInProductionSetIndex, 1);
    app.m_pMainWnd = nullptr;
}

TEST_F(KapDocUpdateStagesTest, AFullUpdateWithoutTrussStagesStillDropsTheLinks)
{
    CRTruss* pGirder = pAddTruss("G1", 0);
    CRTruss* pJack = pAddTruss("J1", 1500);
    vAddIncoming(pGirder, pJack);
    pJack->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry{pGirder, 0});
    // A manual transfer and an end cut against the jack name it as well.
    CRTransferData manual;
    manual.m_pObject = pJack;
    pGirder->pGetAuxData()->m_aManual.Add(manual);
    pGirder->pGetAuxData()->m_pCutPartner.vSet(1, pJack);
    pJack->pGetAuxData()->m_pCutPartner.vSet(0, pGirder);

    const CRTruss* pGone = pJack;
    vDeleteTruss(pJack);
    m_doc.vUpdateModel(0);
    EXPECT_FALSE(bNames(pGirder, pGone));
    EXPECT_EQ(pGirder->pGetAuxData()->m_aManual.GetSize(), 0);
    EXPECT_EQ(pGirder->pGetAuxData()->m_pCutPartner[1], nullptr);

    // An emptied document forgets what was queued.
    CRTruss* pLast = pAddTruss("J2", 2000);
    pLast->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry{pGirder, 0});
    vDeleteTruss(pLast);
    EXPECT_EQ(m_doc.nGetPendingLoadLinkRemovals(), 1);
    m_doc.DeleteContents();
    EXPECT_EQ(m_doc.nGetPendingLoadLinkRemovals(), 0);
}

TEST_F(KapDocUpdateStagesTest, ADesignNameOnPlanAndInTheTrussListIsRenamedInTheList)
{
    const std::filesystem::path folder = DrivePath("c/jobs/clash");
    std::filesystem::create_directories(folder);
    m_doc.m_strJobFolder = "C:\\jobs\\clash";
    {
        std::ofstream(folder / "A1.zqi") << "[General]\r\nDesigned=1\r\n";
    }
    pAddTruss("A1", 0);
    pAddTruss("A2", 600);
    auto* pListed = new CRBasicTruss;
    pListed->m_strMark = "A1";
    m_doc.pGetBasicTrussAr()->Add(pListed);
    auto* pListedOther = new CRBasicTruss;
    pListedOther->m_strMark = "B1";
    m_doc.pGetBasicTrussAr()->Add(pListedOther);

    CKvTestDriver::AnswerMessageBox("both on plan and in the truss list", IDOK);
    m_doc.vUpdateModel(0x08);

    // A2 is taken on the plan, so the list truss becomes A3 and keeps its
    // design under the new name; the plan's file stays where it was.
    EXPECT_EQ(pListed->m_strMark, CString("A3"));
    EXPECT_EQ(pListedOther->m_strMark, CString("B1"));
    EXPECT_TRUE(std::filesystem::exists(folder / "A3.zqi"));
    EXPECT_TRUE(std::filesystem::exists(folder / "A1.zqi"));
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_NE(CKvTestDriver::MessageBoxes()[0].strText.Find("trussmark: A1 both"), -1);
    EXPECT_NE(CKvTestDriver::MessageBoxes()[0].strText.Find("changed into: A3 in"), -1);

    // Once apart, a second update changes nothing and says nothing.
    m_doc.vUpdateModel(0x08);
    EXPECT_EQ(pListed->m_strMark, CString("A3"));
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

TEST_F(KapDocUpdateStagesTest, WallPlateStrapsOfTheSelectedWallsAreTakenAway)
{
    auto* pSelected = new CRWall;
    auto* pOther = new CRWall;
    m_doc.pGetWallAr()->Add(pSelected);
    m_doc.pGetWallAr()->Add(pOther);
    auto* pStrapOnSelected = new CRBrace(BRACE_WALL_PLATE_STRAP, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    pStrapOnSelected->m_pWall = pSelected;
    auto* pStrapOnOther = new CRBrace(BRACE_WALL_PLATE_STRAP, CGPoint(0, 500, 0), CGPoint(1000, 500, 0));
    pStrapOnOther->m_pWall = pOther;
    auto* pOtherKind = new CRBrace(BRACE_GABLE_STRAP, CGPoint(0, 900, 0), CGPoint(1000, 900, 0));
    pOtherKind->m_pWall = pSelected;
    for (CRBrace* pBrace : {pStrapOnSelected, pStrapOnOther, pOtherKind})
        m_doc.pGetBraceAr()->Add(pBrace);
    m_doc.pGetSelection()->Add(pSelected);
    m_doc.pGetSelection()->Add(pStrapOnSelected);

    // Without the wall bit the straps stay.
    m_doc.vUpdateModel(0x04);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 3);

    m_doc.vUpdateModel(0x01);
    // No plan window is open, so no strap is made again.
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 2);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetAt(0), pStrapOnOther);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetAt(1), pOtherKind);
    ASSERT_EQ(m_doc.pGetSelection()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetSelection()->GetAt(0), pSelected);
}

} // namespace
