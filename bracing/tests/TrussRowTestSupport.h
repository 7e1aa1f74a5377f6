// A project with rows of parallel trusses of design T1 built in code, and
// the clean-up of the trusses, walls and braces a generator test leaves.
#pragma once

#include "bracing/RBrace.h"
#include "trussdata/tests/DesignFileTestSupport.h"

#include <initializer_list>
#include <memory>
#include <vector>

class TrussRowTest : public DesignFileTest
{
protected:
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetWallAr()->RemoveAll();
        vDeleteBraces();
        DesignFileTest::TearDown();
    }
    // Trusses along x from x0 to x1 at the given y, 45 wide.
    void AddTrusses(std::initializer_list<double> aY, double x0 = 0.0, double x1 = 6000.0)
    {
        for (double y : aY)
        {
            auto& p = m_trusses.emplace_back(std::make_unique<CRTruss>());
            p->m_Pnt[0] = CGPoint(x0, y, 0);
            p->m_Pnt[1] = CGPoint(x1, y, 0);
            p->m_dWidth = 45.0;
            p->m_nRefLine = 1;
            p->m_strMark = p->m_strDesignName = "T1";
            m_doc.pGetTrussAr()->Add(p.get());
            m_group.Add(p.get());
        }
    }
    void vDeleteBraces()
    {
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
            delete m_doc.pGetBraceAr()->GetAt(i);
        m_doc.pGetBraceAr()->RemoveAll();
    }
    CRBrace* Brace(INT_PTR i) { return static_cast<CRBrace*>(m_doc.pGetBraceAr()->GetAt(i)); }
    INT_PTR Braces() { return m_doc.pGetBraceAr()->GetSize(); }

    std::vector<std::unique_ptr<CRTruss>> m_trusses;
    CObArray m_group;
};
