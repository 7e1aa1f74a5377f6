// The design-file project with members and design files a test adds; the
// members leave the project before it goes.
#pragma once

#include "project/RCommon.h"
#include "trussdata/tests/DesignFileTestSupport.h"

#include <memory>
#include <string>
#include <vector>

class ListTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        m_doc.pGetCommon()->vSetInt(155, 1);
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    // A member of the project with quantity 1 and, when given, its design
    // file's text (which also marks it designed).
    CRTruss* pAddMember(const char* pszMark, short nFamily, short nVariant, const std::string& strDesign = "",
                        int nQuantity = 1)
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_owned.back().get();
        p->m_strMark = p->m_strDesignName = pszMark;
        p->m_Type = CRTrussType(nFamily, nVariant);
        p->m_nQuantity = nQuantity;
        p->m_dWidth = 45.0;
        if (!strDesign.empty()) {
            WriteDesignFile(strDesign, pszMark);
            p->m_nDesignState = 1;
        }
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    CObArray& Members() { return *m_doc.pGetAllTrussAr(); }

    std::vector<std::unique_ptr<CRTruss>> m_owned;
};
