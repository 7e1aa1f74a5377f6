// A project with wall types and a way to put walls into it, shared by the
// wall tests.
#pragma once

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"
#include "runtime/tests/FrameworkThreadScope.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <memory>

class WallDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vUseResourceLibrary();
        // 300 wide, the bearing layer 100 thick 20 in from the inside face.
        m_pSingle = pAddType("Single", 300.0, {20.0, 100.0});
        // A cavity wall: 20 gap, 100 inner leaf, 50 cavity, 90 outer leaf.
        m_pCavity = pAddType("Cavity", 300.0, {20.0, 100.0, 50.0, 90.0});
        m_doc.vSetCurrentWallType(m_pSingle);
    }

    void TearDown() override
    {
        CRObAr& aWalls = *m_doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
    }

    CRWallType* pAddType(const char* pszName, double dWidth, std::initializer_list<double> layers)
    {
        auto* pType = new CRWallType;
        pType->m_strName = pszName;
        CArray<double, double> a;
        for (double d : layers)
            a.Add(d);
        pType->vSetGeometry(dWidth, a, CRWallType::KIND_OUTER);
        m_doc.pGetWallTypeAr()->Add(pType);
        return pType;
    }

    // Inside face on the reference line, body to the left, 0 to 2400 high.
    // pWall, when given, is a wall of the test's own class to set up and add.
    CRWall* pAddWall(double x0, double y0, double x1, double y1, CRWallType* pType = nullptr,
                     CRWall* pWall = nullptr)
    {
        if (pWall == nullptr)
            pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = pType != nullptr ? pType : m_pSingle;
        pWall->nRef = 1;
        pWall->nDir = 2;
        pWall->PntStart = CGPoint(x0, y0);
        pWall->PntEnd = CGPoint(x1, y1);
        for (short n = 0; n < 2; ++n)
        {
            pWall->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        pWall->vAdd(&m_doc);
        return pWall;
    }

    CKapDoc m_doc;
    CForcedDocScope m_forced{&m_doc};
    CRWallType* m_pSingle = nullptr;
    CRWallType* m_pCavity = nullptr;
};

inline void ExpectNear2D(const CGPoint& p, double x, double y, const char* pszWhat = "")
{
    EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
    EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
}
