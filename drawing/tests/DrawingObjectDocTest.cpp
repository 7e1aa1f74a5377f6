// The 2D drawing objects all join the document the same way: added, each
// stands in the drawing; removed, it is gone from it. Paste, undo and the
// background's hand-over add objects through this, whatever their class.
#include "runtime/tests/DriverTestSupport.h"

#include <functional>
#include <memory>

#include "app/KapDoc.h"
#include "core/R3DDrawingObject.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "drawing/RAtticRoomArea.h"
#include "drawing/REllipse.h"
#include "drawing/RGroupObject.h"
#include "drawing/RImageRect.h"
#include "drawing/RLine.h"
#include "drawing/RModuleLine.h"
#include "drawing/RPolygon.h"
#include "drawing/RRectangle.h"
#include "drawing/RRoofSection.h"
#include "loads/RHoistLoadLine.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"

namespace kv_drawingobjectdoctest
{
// Adds nothing to its base; it gives the test its name and the runtime support of
// RuntimeDriverTest.
class DrawingObjectDocTest : public RuntimeDriverTest
{
};

// Runs each class through vAdd and vRemove on one shared document, so an object left behind by one
// case would still be there for the later ones.
TEST_F(DrawingObjectDocTest, EveryDrawingObjectAddedStandsInTheDrawingAndRemovedLeavesIt)
{
    // Objects reach the document through the active plan window.
    CWinApp app("DrawingObjectDocTest");
    // The frame is ended by DestroyWindow below and not by delete, as MFC frame windows delete
    // themselves.
    auto* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->Create(nullptr, "KapViewer"));
    app.m_pMainWnd = pMain;
    auto* pDoc = new CKapDoc;
    vSetForcedDoc(pDoc);
    ASSERT_NE(pOpenChildView(pMain, pDoc, RUNTIME_CLASS(CKapView)), nullptr);

    const struct
    {
        const char* name;
        // A factory makes each object only when its case runs, so a crash in a constructor falls
        // under that case's trace.
        std::function<CRObject*()> make;
    } cases[] = {
        {"arc", [] { return new CRArc; }},
        {"circle", [] { return new CRCircle; }},
        {"ellipse", [] { return new CREllipse; }},
        {"group", [] { return new CRGroupObject; }},
        {"line", [] { return new CRLine; }},
        {"module line", [] { return new CRModuleLine; }},
        {"roof section", [] { return new CRRoofSection; }},
        {"hoist load line", [] { return new CRHoistLoadLine; }},
        {"rectangle", [] { return new CRRectangle; }},
        {"image rectangle", [] { return new CRImageRect; }},
        {"polygon", [] { return new CRPolygon; }},
        {"attic room area", [] { return new CRAtticRoomArea; }},
        {"3D drawing object", [] { return new CR3DDrawingObject; }},
    };
    CRDrawingObList* pDrawing = pDoc->pGetDrawingList(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The test stays the owner while the document merely lists the object, so vRemove has to
        // run before the pointer goes out of scope.
        std::unique_ptr<CRObject> pObject(c.make());
        pObject->vAdd(pDoc);
        EXPECT_NE(pDrawing->Find(pObject.get()), nullptr);
        // List 0 is looked at too, because an object entered in both lists would pass the check on
        // list 1 alone.
        EXPECT_EQ(pDoc->pGetDrawingList(0)->Find(pObject.get()), nullptr);
        pObject->vRemove(pDoc);
        EXPECT_EQ(pDrawing->Find(pObject.get()), nullptr);
    }
    // The count also shows entries other than the tested objects themselves, which the searches by
    // pointer would miss.
    EXPECT_EQ(pDrawing->GetCount(), 0);

    // The forced document and the main window pointer are cleared first, so nothing reaches
    // through them while the windows go down.
    vSetForcedDoc(nullptr);
    app.m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
}
} // namespace kv_drawingobjectdoctest

// One style has another fill type and the other none, so a fill copied from either would show as a
// wrong type or colour.
TEST(AtticRoomAreaTest, AnAreaTakesItsOutlineAndBorderFromTheStyleButAlwaysAGreySolidFill)
{
    struct Case
    {
        const char* pszName;
        int nStyleFill;
        COLORREF crStyleFill;
    } aCases[] = {
        {"a hatched style", 3, RGB(255, 0, 0)},
        {"an unfilled style", 0, RGB(0, 0, 255)},
    };
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000)})
        aOutline.Add(p);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // A fresh style for each case keeps the settings of the previous one out.
        CRPolygon style;
        style.m_nFillType = c.nStyleFill;
        style.m_crFill = c.crStyleFill;
        style.vSetBorderLineType(4);
        CRAtticRoomArea area(aOutline, style);
        EXPECT_EQ(area.m_nFillType, 1);
        EXPECT_EQ(area.m_crFill, RGB(192, 192, 192));
        EXPECT_EQ(area.nGetBorderLineType(), 4);
        ASSERT_EQ(area.m_aPnts.GetSize(), 3);
        // Point 1 differs from both its neighbours, so an outline shifted by one would be noticed.
        EXPECT_TRUE(area.m_aPnts[1].bNear2D(CGPoint(4000, 0)));
    }
}
