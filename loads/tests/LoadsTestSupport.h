// A fixture for the load pages: fresh settings folders, the program's
// resources, the test driver and an active document.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "app/KapDoc.h"
#include "loads/RSupportRecord.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"

class LoadsPageTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDrivesTest::TearDown();
    }
    // The check state of a box on the running sheet's page.
    static UINT nCheck(CKvDialogScript& s, int nID)
    {
        CWnd* pBox = s.GetDialog()->GetDescendantWindow(nID);
        return pBox != nullptr ? (UINT)pBox->SendMessage(BM_GETCHECK) : (UINT)-1;
    }
    std::unique_ptr<CKapDoc> m_doc;
};

// A 45 mm member of the document along the line, its mark and design name
// the same, with its load line in place.
inline CRTruss* pAddLoadTestTruss(CKapDoc* pDoc, const char* pszMark, const CGPoint& p0, const CGPoint& p1,
                                  int nFamily = 0, int nVariant = 0, double dLevel = 0.0)
{
    auto* pTruss = new CRTruss;
    pTruss->m_Pnt[0] = p0;
    pTruss->m_Pnt[1] = p1;
    pTruss->m_dWidth = 45;
    pTruss->m_nPlies = 1;
    pTruss->m_nRefLine = 1;
    pTruss->m_Type = CRTrussType(short(nFamily), short(nVariant));
    pTruss->m_dEndHeight[0] = pTruss->m_dEndHeight[1] = dLevel;
    pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
    pDoc->pGetTrussAr()->Add(pTruss);
    pTruss->vUpdateDesignLine();
    return pTruss;
}

// The result file's supports of the design name, as the document keeps them.
inline void vSetLoadTestSupports(CKapDoc* pDoc, const char* pszName, std::initializer_list<const char*> texts,
                                 int nVariant = -1)
{
    auto* pList = new CPtrArray;
    for (const char* psz : texts)
    {
        auto* pRecord = new CRSupportRecord;
        EXPECT_TRUE(pRecord->bParse(psz, nVariant)) << psz;
        pList->Add(pRecord);
    }
    pDoc->pGetLoadTransferMap()->SetAt(pszName, pList);
}
