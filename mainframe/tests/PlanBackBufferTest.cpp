// The program's "Buffered output" draws the plan into a back buffer and
// copies it to the window: the window must show what drawing straight to
// it shows, with scroll bars and without, with the 2D scene and without.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RObject.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/tests/PlanViewTestSupport.h"

#include <vector>

namespace kv_planbackbuffertest
{

// A line drawn through the context's primitives, as the model's objects draw.
class CPlanLine : public CRObject
{
public:
    CPlanLine(const CGPoint& a, const CGPoint& b) : m_a(a), m_b(b) {}
    void vDraw(CDC*, CRDrawContext* pContext, int, int) override
    {
        CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
        CPen* pOld = pContext->pSelectPen(&pen);
        pContext->vLine(m_a, m_b);
        // The old pen goes back before the local one is destroyed at the end of the function, so
        // the context never keeps a dead pen.
        pContext->pSelectPen(pOld);
    }
    CGPoint m_a, m_b;
};

// Puts a fixed line drawing on the plan view and saves the two application switches that the test
// changes. They belong to the shared application object, so TearDown restores them for later
// tests.
class PlanBackBuffer : public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked before the view and document are used.
        if (HasFatalFailure())
            return;
        m_pApp = pGetKapApp();
        ASSERT_NE(m_pApp, nullptr);
        m_bWasBuffered = m_pApp->m_bBufferedOutput;
        m_bWasOpenGL = m_pApp->m_bUseOpenGL2D;
        // Display flag 44: drawing objects.
        m_pView->showMode.vSetFlag(44, 1);
        const CGPoint aCorners[] = {{0, 0}, {8000, 0}, {8000, 5000}, {0, 5000}};
        // The modulo closes the outline: for i = 3 the line runs from (0, 5000) back to corner 0.
        // With the diagonal added below there are five lines.
        for (int i = 0; i < 4; ++i)
            m_pDoc->pGetDrawingList(0)->AddTail(new CPlanLine(aCorners[i], aCorners[(i + 1) % 4]));
        m_pDoc->pGetDrawingList(0)->AddTail(new CPlanLine(CGPoint(0, 0), CGPoint(8000, 5000)));
    }
    void TearDown() override
    {
        // A null pointer means the set-up stopped early and no switch was saved.
        if (m_pApp != nullptr)
        {
            m_pApp->m_bBufferedOutput = m_bWasBuffered;
            m_pApp->m_bUseOpenGL2D = m_bWasOpenGL;
        }
        CObList* pList = m_pDoc->pGetDrawingList(0);
        // GetNext moves the position on before the returned line is deleted.
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            delete pList->GetNext(pos);
        PlanViewTest::TearDown();
    }
    CKapApp* m_pApp = nullptr;
    BYTE m_bWasBuffered = 0;
    BYTE m_bWasOpenGL = 1;
};

TEST_F(PlanBackBuffer, TheWindowShowsWhatDrawingStraightToItShows)
{
    struct Case
    {
        const char* pszName;
        int bScrollBars;
        BYTE bOpenGL;
    } aCases[] = {
        {"scroll bars, no scene", 1, 0},
        {"the window fitted without scroll bars, no scene", 0, 0},
        {"scroll bars, the scene", 1, 1},
        {"the window fitted without scroll bars, the scene", 0, 1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pView->transform.bScrollBars = c.bScrollBars;
        // The scroll bar setting is applied and the plan fitted before either picture is taken, so
        // both pictures of a row share one view and differ only in the buffering switch.
        m_pView->OnUpdate(nullptr, 0, nullptr);
        m_pView->OnZoomFull();
        m_pApp->m_bUseOpenGL2D = c.bOpenGL;
        m_pApp->m_bBufferedOutput = 0;
        const Picture direct = Rebuilt();
        // Two blank pictures would also be equal, so the comparison means something only once the
        // lines are known to be visible.
        ASSERT_GT(Inked(direct), 150) << "the lines are on the plan";
        m_pApp->m_bBufferedOutput = 1;
        const Picture buffered = Rebuilt();
        EXPECT_TRUE(buffered == direct) << Inked(buffered) << " pixels inked through the buffer, "
                                        << Inked(direct) << " straight";
    }
}

} // namespace kv_planbackbuffertest
