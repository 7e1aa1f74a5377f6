// Placed members in the active document, and the truss property sheet run
// on one of its pages.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "truss/Truss.h"
#include "trussprops/RTrussSheet.h"

class TrussPagesTest : public LoadsPageTest
{
protected:
    void TearDown() override
    {
        m_doc->pGetTrussAr()->RemoveAll();
        LoadsPageTest::TearDown();
        m_trusses.clear();
    }
    CRTruss* pPlaced(const char* pszMark)
    {
        m_trusses.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_trusses.back().get();
        p->m_strMark = p->m_strDesignName = pszMark;
        p->m_Pnt[1] = CGPoint(1000.0, 0.0);
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
    // The sheet's answer comes back; its start page is reset for the next run.
    INT_PTR nRunSheet(int nTab, const std::vector<CRTruss*>& aTrusses, std::function<void(CKvDialogScript&)> fn)
    {
        CRTrussSheet sheet;
        for (CRTruss* p : aTrusses)
            sheet.m_aTrusses.Add(p);
        CKvTestDriver::AnswerDialog(256, [nTab, fn](CKvDialogScript& s) {
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nTab));
            fn(s);
        });
        const INT_PTR nResult = sheet.DoModal();
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    std::vector<std::unique_ptr<CRTruss>> m_trusses;
};
