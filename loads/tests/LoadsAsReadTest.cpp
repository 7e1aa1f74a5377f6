// A truss's loads are not stored with it: what the project gives it when it
// is opened is what its design was made with, and the first edit after the
// opening is measured against that.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RLoadArea.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <filesystem>

namespace
{
class LoadsAsReadTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        LoadsPageTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
    }
    void TearDown() override
    {
        vSetForcedDoc(m_doc.get());
        LoadsPageTest::TearDown();
    }
    // A project with one designed truss under a load area, stored and
    // opened again into the document given.
    void vStoreAndOpen(CKapDoc& back)
    {
        m_doc->SetPathName(strProject, FALSE);
        pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(0, 300), CGPoint(4000, 300));
        auto* pArea = new CRLoadArea;
        pArea->m_strMark = "A1";
        for (const CGPoint& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 600), CGPoint(0, 600)})
        {
            pArea->m_aPnts.Add(p);
            pArea->m_abActiveCorners.Add(true);
        }
        auto* pCase = new CRLoadInfo("Case", 1, 0);
        for (double d : {1000.0, 1000.0, 1000.0, 1000.0})
            pCase->m_adValues.Add(d);
        pArea->m_aLoadCases.Add(pCase);
        m_doc->pGetLoadAreaAr2()->Add(pArea);
        m_doc->vUpdateModel(2047);
        ASSERT_TRUE(m_doc->CDocument::OnSaveDocument(strProject));
        bWriteProfileInt("DIM", "State", 1, strDesignFile);
        vSetForcedDoc(&back);
        ASSERT_TRUE(back.CDocument::OnOpenDocument(strProject));
        ASSERT_EQ(back.pGetTrussAr()->GetSize(), 1);
        ASSERT_EQ(back.pGetLoadAreaAr2()->GetSize(), 1);
        // As the opening does once the project has its name.
        back.SetPathName(strProject, FALSE);
        back.pGetTrussAr()->pGetTruss(0)->vReadDesignState(&back);
        ASSERT_EQ(back.pGetTrussAr()->pGetTruss(0)->m_nDesignState, 2);
    }
    static constexpr const char* strProject = "D:\\jobs\\house\\house.kqp";
    static constexpr const char* strDesignFile = "D:\\jobs\\house\\T1.zqi";
};

TEST_F(LoadsAsReadTest, TheFirstEditAfterOpeningIsMeasuredAgainstTheLoadsAsRead)
{
    struct Case
    {
        const char* pszName;
        double dNewLoad;
        const char* pszState;
    };
    const Case aCases[] = {
        {"an edit that leaves the loads keeps the design", 1000.0, "1"},
        {"an edit that changes the loads sends the mark back to design", 1500.0, "0"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSetForcedDoc(m_doc.get());
        m_doc->DeleteContents();
        CKapDoc back;
        vStoreAndOpen(back);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(strGetProfileString("DIM", "State", "", strDesignFile), CString("1")) << "opening changes nothing";
        auto* pArea = dynamic_cast<CRLoadArea*>(back.pGetLoadAreaAr2()->GetAt(0));
        ASSERT_NE(pArea, nullptr);
        ASSERT_GT(pArea->m_aLoadCases.GetSize(), 0);
        for (INT_PTR i = 0; i < pArea->m_aLoadCases[0]->m_adValues.GetSize(); ++i)
            pArea->m_aLoadCases[0]->m_adValues[i] = c.dNewLoad;
        back.vUpdateModel(8);
        EXPECT_EQ(strGetProfileString("DIM", "State", "", strDesignFile), CString(c.pszState));
        vSetForcedDoc(m_doc.get());
    }
}
// Nor is the start extension of a truss bearing on a girder's return: the
// longest truss of its mark gives it, and the opened project has it at once.
TEST_F(LoadsAsReadTest, ATrussOnAReturnHasItsMarksExtraLengthOnceOpened)
{
    m_doc->SetPathName(strProject, FALSE);
    // With load transfer on the read's update lays out the design lines.
    m_doc->vSetCommonInt(72, 1);
    CRTruss* pGirder = pAddLoadTestTruss(m_doc.get(), "G1", CGPoint(4000, -1000), CGPoint(4000, 3000));
    pGirder->vSetHasReturn(1);
    CRTruss* pOnReturn = pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(4000, 0), CGPoint(9000, 0));
    pOnReturn->m_nEndCode[0] = 2;
    pOnReturn->m_pEndObject[0] = pGirder;
    pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(3400, 2000), CGPoint(9000, 2000));
    ASSERT_TRUE(m_doc->CDocument::OnSaveDocument(strProject));
    CKapDoc back;
    vSetForcedDoc(&back);
    ASSERT_TRUE(back.CDocument::OnOpenDocument(strProject));
    ASSERT_EQ(back.pGetTrussAr()->GetSize(), 3);
    CRTruss* pRead = back.pGetTrussAr()->pGetTruss(1);
    ASSERT_EQ(pRead->m_pEndObject[0], back.pGetTrussAr()->pGetTruss(0)) << "the link comes back";
    EXPECT_NEAR(pRead->m_dStartExtension, 600.0, 1e-6);
    EXPECT_EQ(back.pGetTrussAr()->pGetTruss(2)->m_dStartExtension, 0.0) << "the longest truss of the mark";
    EXPECT_NEAR(pRead->m_DesignLine[0].x, 3400.0, 1e-6) << "its design line starts where the longest one does";
    vSetForcedDoc(m_doc.get());
}
// The design line and the walls a truss rests on come with the opened
// project whether or not load transfer is on: the metalwork and the support
// points read them before the first edit.
TEST_F(LoadsAsReadTest, AnOpenedTrussHasItsDesignLineAndWallSupportsWithLoadTransferOnOrOff)
{
    for (int nTransfer : {0, 1})
    {
        SCOPED_TRACE(nTransfer);
        vSetForcedDoc(m_doc.get());
        m_doc->DeleteContents();
        m_doc->SetPathName(strProject, FALSE);
        m_doc->vSetCommonInt(72, nTransfer);
        // An outer wall under end 0, a fire wall under end 1: the end over a
        // fire wall bears on it.
        for (double x : {0.0, 3800.0})
        {
            auto* pType = new CRWallType;
            CArray<double, double> aLayers;
            aLayers.Add(0.0);
            aLayers.Add(200.0);
            pType->vSetGeometry(200.0, aLayers, x == 0.0 ? CRWallType::KIND_OUTER : CRWallType::KIND_FIREWALL);
            m_doc->pGetWallTypeAr()->Add(pType);
            auto* pWall = new CRWall;
            pWall->vSetDefaults();
            pWall->pWallType = pType;
            pWall->nRef = 1;
            pWall->nDir = 2;
            pWall->PntStart = CGPoint(x + 100.0, -1000.0);
            pWall->PntEnd = CGPoint(x + 100.0, 2000.0);
            pWall->bSupporting = 1;
            for (short n = 0; n < 2; ++n)
            {
                pWall->vSetZ(n, CRWall::LEVEL_LOWER, -2400.0);
                pWall->vSetZ(n, CRWall::LEVEL_UPPER, 0.0);
            }
            m_doc->pGetWallAr()->Add(pWall);
        }
        pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(0, 300), CGPoint(4000, 300));
        ASSERT_TRUE(m_doc->CDocument::OnSaveDocument(strProject));
        CKapDoc back;
        vSetForcedDoc(&back);
        ASSERT_TRUE(back.CDocument::OnOpenDocument(strProject));
        ASSERT_EQ(back.nGetCommonInt(72), nTransfer);
        ASSERT_EQ(back.pGetWallAr()->GetSize(), 2);
        ASSERT_EQ(back.pGetTrussAr()->GetSize(), 1);
        CRTruss* pRead = back.pGetTrussAr()->pGetTruss(0);
        EXPECT_NEAR(pRead->m_DesignLine[0].x, 0.0, 1e-6);
        EXPECT_NEAR(pRead->m_DesignLine[1].x, 4000.0, 1e-6);
        EXPECT_NEAR(pRead->m_DesignLine[0].y, pRead->m_DesignLine[1].y, 1e-6);
        // What the truss finds on the walls now, as the opened project must
        // already hold it.
        CGPointArray aSupports, aBearings;
        CArray<double, double> aLow;
        CObArray aWalls;
        back.vGetWallsForTruss(pRead, aWalls);
        pRead->vSearchWallSupports(&back, aWalls, 0, aSupports, nullptr, &aLow, nullptr, false, nullptr);
        pRead->vGetWallBearings(&back, aBearings, aLow);
        const CRTrussAuxData* pAux = pRead->pGetAuxData();
        auto strXs = [](const CGPointArray& a) {
            CString str;
            for (INT_PTR i = 0; i < a.GetSize(); ++i)
                str.AppendFormat(" %.0f", a[i].x);
            return str;
        };
        EXPECT_EQ(strXs(aSupports), CString(" 0 100"));
        EXPECT_EQ(strXs(pAux->m_aWallSupports), strXs(aSupports));
        EXPECT_FALSE(aBearings.IsEmpty());
        EXPECT_EQ(strXs(pAux->m_aWallBearings), strXs(aBearings));
        vSetForcedDoc(m_doc.get());
    }
}
} // namespace
