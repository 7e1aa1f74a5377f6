// The command tests' main window with a plan window as the document
// template makes it, so that the window has display flags of its own that a
// command may switch on.
#pragma once

#include "commands/tests/CommandTestSupport.h"
#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "mainframe/ChildFrame.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

class PlanFrameCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        CChildFrame* pFrame = pOpenFramedPlan(m_pMain, m_pDoc);
        ASSERT_NE(pFrame, nullptr);
        m_pView = DYNAMIC_DOWNCAST(CKapView, pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pView->SetFocus();
    }
};

// The program-wide data the application makes at its start (the macro
// manager that offers the truss macros), for as long as the object lives.
class CKvProgramDataScope
{
public:
    CKvProgramDataScope()
    {
        m_pApp = dynamic_cast<CKapApp*>(AfxGetApp());
        if (m_pApp != nullptr && m_pApp->m_pProgramData == nullptr)
            m_pApp->m_pProgramData = m_pMade = new CRProgramData;
    }
    ~CKvProgramDataScope()
    {
        if (m_pMade != nullptr)
        {
            delete m_pMade;
            m_pApp->m_pProgramData = nullptr;
        }
    }
    CKvProgramDataScope(const CKvProgramDataScope&) = delete;
    CKvProgramDataScope& operator=(const CKvProgramDataScope&) = delete;

private:
    CKapApp* m_pApp = nullptr;
    CRProgramData* m_pMade = nullptr;
};

// A 200 mm wall type of the kind, added to the document as its current type.
inline CRWallType* pAddCurrentWallType(CKapDoc* pDoc, const char* pszName, int nKind)
{
    auto* pType = new CRWallType;
    pType->m_strName = pszName;
    CArray<double, double> a;
    a.Add(0.0);
    a.Add(200.0);
    pType->vSetGeometry(200.0, a, nKind);
    pDoc->pGetWallTypeAr()->Add(pType);
    pDoc->vSetCurrentWallType(pType);
    return pType;
}

// A 300 mm outer wall 2400 high from (x0, y0) to (x1, y1), with a wall type
// of its own, added to the document.
inline CRWall* pAddTestWall(CKapDoc* pDoc, double x0, double y0, double x1, double y1)
{
    auto* pType = new CRWallType("Wall", 300, 20, 100, CRWallType::KIND_OUTER);
    pDoc->pGetWallTypeAr()->Add(pType);
    auto* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->pWallType = pType;
    pWall->nRef = 1;
    pWall->nDir = 2;
    pWall->PntStart = CGPoint(x0, y0);
    pWall->PntEnd = CGPoint(x1, y1);
    for (short n = 0; n < 2; ++n)
    {
        pWall->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
        pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
    }
    pWall->vAdd(pDoc);
    return pWall;
}
