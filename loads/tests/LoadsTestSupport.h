// A fixture for the load pages: fresh settings folders, the program's
// resources, the test driver and an active document.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "loads/RSupportRecord.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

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

// The same fixture with 45 mm members the test adds to the document and
// owns; the document's list is emptied before they go.
class OwnedTrussTest : public LoadsPageTest
{
protected:
    void TearDown() override
    {
        m_doc->pGetTrussAr()->RemoveAll();
        m_owned.clear();
        LoadsPageTest::TearDown();
    }
    CRTruss* pAdd(const CGPoint& a, const CGPoint& b, short nFamily = 0, short nVariant = 0, bool bInDoc = true)
    {
        auto pTruss = std::make_unique<CRTruss>();
        pTruss->m_Type = CRTrussType(nFamily, nVariant);
        pTruss->m_Pnt[0] = a;
        pTruss->m_Pnt[1] = b;
        pTruss->m_dWidth = 45.0;
        pTruss->m_nPlies = 1;
        pTruss->m_nRefLine = 1;
        if (bInDoc)
            m_doc->pGetTrussAr()->Add(pTruss.get());
        m_owned.push_back(std::move(pTruss));
        return m_owned.back().get();
    }
    // Trusses the code under test made and added to the document.
    void vAdopt(CRTruss* pTruss) { m_owned.emplace_back(pTruss); }
    std::vector<std::unique_ptr<CRTruss>> m_owned;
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
    // A name given again replaces its list, as a new result file does.
    vRemoveSupportList(pDoc->pGetLoadTransferMap(), pszName);
    pDoc->pGetLoadTransferMap()->SetAt(pszName, pList);
}
