// Drawing objects placed through the Draw menu in an opened house: a
// picture from a file, a QR code and a rich text, kept through the viewer
// package written and opened again; a polygon drawn, split at a point and
// along a line, joined again from its object menu, deleted and undeleted.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "commands/RCmd3DDrawingObject.h"
#include "drawing/RAtticRoomArea.h"
#include "drawing/RImageRect.h"
#include "drawing/RPolygon.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "drawing/RRichText.h"
#include "drawing/RHelpLine.h"
#include "drawing/RLine.h"
#include "drawing/RModuleLine.h"
#include "drawing/RRectangle.h"
#include "drawing/RSpaceLine.h"
#include "core/R3DDrawingObject.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "core/RSelAr.h"
#include "designlink/TrussMarks.h"
#include "drawing/RUserLineType.h"
#include "views/2DDisplayCache.h"
#include "views/KapView.h"
#include "drawing/tests/ImageRectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace drawingobjectscenario
{
// Dialog and control numbers that the scenarios hand to the test driver. The line dialog and the
// arc dialog share 227, so a wait for one is also met by the other. A scenario that uses both must
// have closed the first before it waits for the second.
enum : UINT
{
    DRAWING_DLG_QR_CODE_TEXT = 31101,
    DRAWING_QR_CODE_TEXT = 1001,
    DRAWING_DLG_RICH_TEXT = 319,
    DRAWING_RICH_TEXT_EDITOR = 1876,
    DRAWING_RICH_TEXT_INSERT = 1607,
    DRAWING_RICH_TEXT_AUTO_UPDATE = 2318,
    DRAWING_DLG_3D_OBJECT_GEOMETRY = 3113,
    DRAWING_DLG_POLYGON = 3094,
    DRAWING_INPUT_CALCULATOR = 32981,
    DRAWING_DLG_LINE = 227,
    DRAWING_LINE_TYPE = 1111,
    DRAWING_DLG_CIRCLE = 540,
    DRAWING_DLG_ARC = 227,
    DRAWING_DLG_RECTANGLE = 541,
    DRAWING_DLG_MODULE_LINE = 892,
    DRAWING_EDIT_LINE_TYPES = 1579,
    DRAWING_DLG_LINE_STYLES = 543,
};

// Typed into the text dialog and looked for again in placedFacts, which wants it at the very start
// of a text's plain content.
const char* const pszTypedText = "Roof by others";

// A snapshot made of plain values, with no pointers into the drawing. It can therefore be filled
// on the program's thread, compared on the test's thread, and still be used after the house has
// been closed.
struct PlacedFacts
{
    int nPictures = 0;
    int nLoadedPictures = 0;
    int nRichTexts = 0;
    bool bHasTypedText = false;
    // Both points hold the position of the first picture found and mean something only when
    // nPictures is above zero.
    CGPoint ptFirstPicture;
    CGPoint ptFirstPictureFar;
};

// On the program's thread.
PlacedFacts placedFacts()
{
    // Without an open house the defaults go back, all counts zero, so a wait on a count keeps
    // waiting instead of touching a null document.
    PlacedFacts facts;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return facts;
    // Pictures are looked for in drawing list 0 only, while the polygon, line and shape helpers
    // walk lists 0 and 1.
    CRDrawingObList* pList = pDoc->pGetDrawingList(0);
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        if (auto* p = dynamic_cast<CRImageRect*>(pList->GetNext(pos)))
        {
            // The count is compared before it is raised, so only the first picture sees 0 and sets
            // the two points; later pictures only add to the counts. A QR code is counted here
            // too, because it is placed as a picture object.
            if (facts.nPictures++ == 0)
            {
                facts.ptFirstPicture = p->m_ptCorner;
                // Corner 2 is the one diagonally across from m_ptCorner: a picture placed from
                // 1000,5000 is expected to give 3000,4000 here.
                facts.ptFirstPictureFar = p->GetCorner(2);
            }
            // Loaded pictures are counted apart from placed ones, so a picture object that came
            // back without its image shows as a difference between the two counts.
            facts.nLoadedPictures += p->m_Image.bIsLoaded() ? 1 : 0;
        }
    CRObAr* pTexts = pDoc->pGetRichTextAr();
    for (INT_PTR i = 0; i < pTexts->GetSize(); ++i)
        if (auto* p = dynamic_cast<RichText*>(pTexts->GetAt(i)))
        {
            ++facts.nRichTexts;
            // Find gives 0 only when the text begins with the typed words, and -1 when they are
            // missing. Once one text has matched, the flag stays set whatever the later texts
            // hold.
            facts.bHasTypedText = facts.bHasTypedText || p->strGetPlainText().Find(pszTypedText) == 0;
        }
    return facts;
}

INT_PTR n3DObjects()
{
    CKapDoc* pDoc = pGetActiveDoc();
    // -1 tells a missing document apart from a house with no 3D objects, which gives 0.
    return pDoc != nullptr ? pDoc->pGet3DDrawingObjectAr()->GetSize() : -1;
}

// Waits until the 3D drawing object command asks with the step.
void vWait3DObjectStep(CKvScenario& s, short nStep, LPCTSTR lpszWhat)
{
    // A missing frame, or another command than the 3D one, counts as "not yet", so the wait can
    // begin right after the menu choice. The steps the scenarios meet are 1 for the first point, 3
    // for the next point, 4 for a height or z-level, and 5 and 6 for the upper and lower edge of
    // an upright object. The step is captured by value, so the condition does not depend on this
    // function's parameter.
    s.WaitUntil(
        [nStep] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            auto* pCommand = pFrame != nullptr ? dynamic_cast<CRCmd3DDrawingObject*>(pFrame->m_pCommand) : nullptr;
            return pCommand != nullptr && pCommand->nStep == nStep;
        },
        lpszWhat);
}

// The vertices of the one polygon of the plan, empty without one.
std::vector<CGPoint> aPolygonVertices()
{
    std::vector<CGPoint> a;
    CKapDoc* pDoc = pGetActiveDoc();
    // The document is tested in the loop condition, so with no house open the body never runs and
    // the result stays empty.
    for (int nList = 0; pDoc != nullptr && nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        // GetNext hands out the current object and moves pos on, which is why the loop has no step
        // of its own. Once a polygon has given its vertices, a.empty() turns false and later
        // polygons are passed over. With two polygons in the plan this still describes only the
        // first in list order.
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRPolygon*>(pList->GetNext(pos)); p != nullptr && a.empty())
                for (INT_PTR i = 0; i < p->m_aPnts.GetSize(); ++i)
                    a.push_back(p->m_aPnts[i]);
    }
    return a;
}

// The polygons of the drawing, whatever their other objects.
int nPolygons()
{
    // Needed beside aPolygonVertices, which cannot show that a second polygon has appeared.
    int n = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    for (int nList = 0; pDoc != nullptr && nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            n += dynamic_cast<CRPolygon*>(pList->GetNext(pos)) != nullptr ? 1 : 0;
    }
    return n;
}

// Checks the vertex count and, when nAt is not negative, also the position of the vertex at that
// zero-based index. bPolygonHas(5, 1, CGPoint(2000, 1000)) wants five vertices with the second at
// 2000,1000; bPolygonHas(4) looks at the count alone.
bool bPolygonHas(size_t nVertices, int nAt = -1, CGPoint pt = CGPoint())
{
    const std::vector<CGPoint> a = aPolygonVertices();
    // The count is tested first, so the index is used only on a list of the expected length. nAt
    // must therefore be below nVertices, as the subscript is not checked itself.
    return a.size() == nVertices && (nAt < 0 || a[size_t(nAt)].bNear2D(pt));
}

// Sends the text and a Return as keystrokes without naming a control, for command steps that take
// their points while no input bar is open.
void vTypeIntoPlan(CKvScenario& s, LPCTSTR lpszText)
{
    s.TypeText(lpszText);
    s.PressKey(VK_RETURN);
}

// Whether the project has a construction line through the point at the
// angle.
bool bHasHelpLine(const CGPoint& pt, double dAngle)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRObAr* pLines = pDoc != nullptr ? pDoc->pGetHelpLineAr() : nullptr;
    // Both the anchor point and the angle must match. A line that merely passes through the point
    // from another anchor is not found, and neither is the same line stored as 225 instead of 45
    // degrees, because the angles are compared without folding them by 180.
    for (INT_PTR i = 0; pLines != nullptr && i < pLines->GetSize(); ++i)
        if (auto* p = dynamic_cast<CRHelpLine*>(pLines->GetAt(i));
            p != nullptr && p->m_ptAnchor.bNear2D(pt) && std::abs(p->m_dAngle - dAngle) < 1e-6)
            return true;
    return false;
}

// Whether the plan's drawing, as kept for repainting, holds that line by
// its point and angle (always true for a plan that keeps none).
bool bPlanKeepsHelpLine(const CGPoint& pt, double dAngle)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return false;
    // A view that does not cache has nothing to inspect, and answering true keeps the wait on this
    // condition from running out there.
    if (!pView->bCache2D)
        return true;
    // The cache may not exist yet, for instance before a repaint; the loop then does not run and
    // the answer is false, so a caller that polls simply asks again.
    C2DDisplayCache* pCache = pView->pGetCurrentCache();
    // The entry has to be a cached construction line by type. A line stored in the cache as some
    // other kind of entry would not satisfy this, even if it looked the same on screen.
    for (INT_PTR i = 0; pCache != nullptr && i < pCache->nGetSize(); ++i)
        if (auto* p = dynamic_cast<C2DCachedHelpLine*>(pCache->pGetAt(i));
            p != nullptr && p->m_pt.bNear2D(pt) && std::abs(p->m_dAngle - dAngle) < 1e-6)
            return true;
    return false;
}

// The line type of the project's line from one point to the other, -1
// without such a line.
int nLineTypeOfLine(const CGPoint& a, const CGPoint& b)
{
    // The direction counts: a line drawn from b to a is not taken for one from a to b. The type
    // returned is a zero-based index, so the third type in the dialog comes back as 2, and -1
    // cannot be confused with a type in the list.
    CKapDoc* pDoc = pGetActiveDoc();
    for (int nList = 0; pDoc != nullptr && nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRLine*>(pList->GetNext(pos));
                p != nullptr && p->m_ptStart.bNear2D(a) && p->m_ptEnd.bNear2D(b))
                return p->m_nLineType;
    }
    return -1;
}

// The form for the test's own thread: it has the reading done through OnUi and gives back a copy.
// The lambda writes to a local by reference, so this relies on OnUi returning only after the
// lambda has run. Conditions passed to WaitUntil call the form without the parameter instead.
PlacedFacts placedFacts(CKvScenario& s)
{
    PlacedFacts facts;
    s.OnUi([&] { facts = placedFacts(); });
    return facts;
}
} // namespace drawingobjectscenario

using namespace drawingobjectscenario;

// Each kind of object is placed and checked while the house is open, then the same facts are read
// once more from the exported package. Counts of texts and 3D objects are compared with a value
// taken beforehand, so whatever the sample already holds does not matter; pictures are counted
// absolutely and need a sample without any in list 0.
TEST(DrawingObjects, APictureAQRCodeARichTextAndA3DObjectAreKeptInTheSavedHouse)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    // A missing sample marks the test as skipped rather than failed, and GTEST_SKIP returns from
    // the test body, so the program is not started without a house to open.
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    // The bitmap is 400 by 200 pixels, a ratio of 2. The corners typed below, 1000,5000 and
    // 3000,4000, span 2000 by 1000 and so have the same ratio.
    const CString strPicture = strWriteTestBitmap("scenario-picture-400x200.bmp", 400, 200).c_str();
    vRunScenario("DrawingObjects", {strProgramPath(sample)}, [&](CKvScenario& s) {
        // The start dialogs come before the wait for the document, since the scenario has to
        // answer them before it can work in the house.
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Draw > Insert image, first corner, the picture file, second corner");
        vInsertImage(s, strPicture, "1000,5000", "3000,4000");
        s.WaitUntil([] { return placedFacts().nPictures == 1; }, "the picture is placed");
        PlacedFacts facts = placedFacts(s);
        EXPECT_EQ(facts.nLoadedPictures, 1);
        EXPECT_TRUE(facts.ptFirstPictureFar.bNear2D(CGPoint(3000, 4000))) << "2000 wide, half as high";
        s.PressKey(VK_ESCAPE);
        s.Screenshot("picture");

        s.Step("Right-click the picture, Image file..., a picture twice as high as wide");
        // 100 / 200 gives a ratio of 0.5, far from the first file's 2.0, so the two files cannot
        // be confused by the check below.
        const CString strTall = strWriteTestBitmap("scenario-picture-100x200.bmp", 100, 200).c_str();
        // On its upper edge, halfway between two trusses.
        s.Click(s.ActiveView(), ptPlanToView(s, 2100, 5000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Image file...");
        HWND hChange = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hChange, SCENARIO_FILE_DIALOG_NAME, strTall);
        s.ClickControl(hChange, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        // Looks at the first picture of list 0, which is the only one at this stage because the QR
        // code comes later. While the old file is still shown the difference is 2.0 - 0.5 = 1.5
        // and the wait goes on; it ends when the new image is loaded and its ratio lies within
        // 0.01 of 0.5.
        s.WaitUntil(
            [] {
                CRDrawingObList* pList = pGetActiveDoc()->pGetDrawingList(0);
                for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                    if (auto* p = dynamic_cast<CRImageRect*>(pList->GetNext(pos)))
                        return p->m_Image.bIsLoaded() && std::fabs(p->m_Image.fGetAspectRatio() - 0.5f) < 0.01f;
                return false;
            },
            "the picture shows the new file");

        s.Step("Right-click the picture, Scale from a distance: the command asks for its distance; Escape");
        // The same spot is used as before the change of file, so this depends on the picture's
        // upper edge still running through 2100,5000 with the taller image in it.
        s.Click(s.ActiveView(), ptPlanToView(s, 2100, 5000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Scale from a distance");
        // The start of the command has to be seen first. The later condition, that 3157 is not
        // active, is also true before the command begins and would prove nothing on its own.
        s.WaitUntil([] { return nActiveCommand() == 3157; }, "the scaling command runs");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 3157; }, "Escape ends it");

        s.Step("Draw > Insert QR Code, a point, the text");
        s.ChooseMenu("Draw>Insert QR Code");
        vTypeIntoCommandToolbar(s, "5000,5000");
        HWND hQr = s.WaitForDialog(DRAWING_DLG_QR_CODE_TEXT);
        s.TypeInto(hQr, DRAWING_QR_CODE_TEXT, "Gable house, plot 7");
        s.ClickControl(hQr, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_QR_CODE_TEXT);
        // The QR code joins the file picture in the same count, hence 2 and not 1.
        s.WaitUntil([] { return placedFacts().nPictures == 2; }, "the QR code is placed");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("qrcode");

        // Taken before the text command starts, so that texts belonging to the sample are left out
        // of the comparison here and after reopening.
        const int nTextsBefore = placedFacts(s).nRichTexts;
        s.Step("Draw > Enter text, a point, the text");
        s.ChooseMenu("Draw>Enter text");
        vTypeIntoCommandToolbar(s, "1000,7000");
        HWND hText = s.WaitForDialog(DRAWING_DLG_RICH_TEXT);
        s.TypeInto(hText, DRAWING_RICH_TEXT_EDITOR, pszTypedText);
        s.ClickControl(hText, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_RICH_TEXT);
        s.WaitUntil([&] { return placedFacts().nRichTexts == nTextsBefore + 1; }, "the text is placed");
        EXPECT_TRUE(placedFacts(s).bHasTypedText);
        s.PressKey(VK_ESCAPE);
        s.Screenshot("richtext");

        INT_PTR n3DBefore = 0;
        s.OnUi([&] { n3DBefore = n3DObjects(); });
        s.Step("Draw > Draw 3D drawing object, two points and its height");
        s.ChooseMenu("Draw>Draw 3D drawing object");
        vWait3DObjectStep(s, 1, "the first point is asked for");
        vTypeIntoCommandToolbar(s, "1000,8000");
        vWait3DObjectStep(s, 3, "the next point is asked for");
        vTypeIntoCommandToolbar(s, "4000,8000");
        // Two different points lead from step 3 to step 4, which takes one height. Typing the same
        // point twice leads to step 5 instead, as the scenario with the upright object shows.
        vWait3DObjectStep(s, 4, "the height is asked for");
        vTypeIntoCommandToolbar(s, "2400");
        s.Step("Its property sheet shows the typed points: OK");
        HWND h3D = s.WaitForDialog(DRAWING_DLG_3D_OBJECT_GEOMETRY);
        s.ClickControl(h3D, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_3D_OBJECT_GEOMETRY);
        s.WaitUntil([&] { return n3DObjects() == n3DBefore + 1; }, "one 3D drawing object is made");
        // The command does not end with the object but goes back to its first step, so Escape is
        // needed to leave it before the export.
        vWait3DObjectStep(s, 1, "the next object's first point is asked for");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("3d-object");

        s.Step("File > Export... as a viewer package, close, open it again");
        const std::filesystem::path exported = pathScenarioOutputFolder("drawing-objects") / "drawing-objects.kqv";
        // The order matters: the package is written while the objects still exist, then the house
        // is closed with its changes thrown away. What is found after opening the package can thus
        // have come only from the exported file.
        vExportPackage(s, exported);
        vCloseDiscardingChanges(s);
        vOpenPackage(s, strProgramPath(exported));
        facts = placedFacts(s);
        EXPECT_EQ(facts.nPictures, 2);
        EXPECT_EQ(facts.nLoadedPictures, 2) << "the pictures come back with their pixels";
        // The first picture's corner is still the one typed at the start, although its file was
        // exchanged in between.
        EXPECT_TRUE(facts.ptFirstPicture.bNear2D(CGPoint(1000, 5000)));
        EXPECT_EQ(facts.nRichTexts, nTextsBefore + 1);
        EXPECT_TRUE(facts.bHasTypedText);
        s.OnUi([&] { EXPECT_EQ(n3DObjects(), n3DBefore + 1) << "the 3D drawing object comes back"; });
        s.Screenshot("reopened");

        vExitDiscardingChanges(s);
    });
}

// One polygon goes through a chain of edits, each wait checking the vertex count and, where it
// matters, which vertex sits at index 1. The counts run 4, 5, 6, 5, then none after the deletion
// and 5 again after the undo, so each step depends on the one before it.
TEST(DrawingObjects, APolygonIsSplitJoinedDeletedAndBroughtBack)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DrawingObjectsPolygon", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Draw > Draw polygon, four corners and the first again; its dialog: OK");
        s.ChooseMenu("Draw>Draw polygon");
        s.WaitUntil([] { return nActiveCommand() == 33118; }, "the polygon command runs");
        // The fifth entry repeats the first corner and closes the outline. It does not become a
        // vertex, which is why four are expected and not five.
        for (LPCTSTR lpszPoint : {"1000,1000", "3000,1000", "3000,2500", "1000,2500", "1000,1000"})
            vTypeIntoCommandToolbar(s, lpszPoint);
        HWND hPolygon = s.WaitForDialog(DRAWING_DLG_POLYGON);
        s.ClickControl(hPolygon, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_POLYGON);
        s.WaitUntil([] { return bPolygonHas(4); }, "the polygon has its four corners");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("polygon");

        s.Step("Object > Split object at a point of its lower edge");
        s.ChooseMenu("Object>Split object");
        s.WaitUntil([] { return nActiveCommand() == 33113; }, "the split command runs");
        // Its steps keep the input bar shut: the point is typed into the plan.
        vTypeIntoPlan(s, "2000,1000");
        // The outline starts 1000,1000 and 3000,1000. A vertex put into that first edge lands
        // between them at index 1 and moves 3000,1000 to index 2.
        s.WaitUntil([] { return bPolygonHas(5, 1, CGPoint(2000, 1000)); }, "the point is a vertex of its own");

        s.Step("Fx: split along a line from below the polygon into it");
        // The split command is not chosen again from the menu; with this button pressed, the next
        // two points typed form the splitting line.
        s.ClickToolbarButton(DRAWING_INPUT_CALCULATOR);
        vTypeIntoPlan(s, "1500,500");
        // The line x = 1500 runs from y 500 to y 2000. It crosses the lower edge at y 1000 and
        // ends inside, below the upper edge at 2500, so it adds exactly one vertex. That one goes
        // to index 1 and pushes 2000,1000 to index 2.
        vTypeIntoPlan(s, "1500,2000");
        s.WaitUntil([] { return bPolygonHas(6, 1, CGPoint(1500, 1000)); }, "the crossing is a vertex too");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("split");

        s.Step("Right-click the vertex at 2000 and choose Join");
        // The vertex joined is the one nearest the pointer.
        vPlanFollowsPointer(s, s.ActiveView(), ptPlanToView(s, 2000, 1000));
        s.Click(s.ActiveView(), ptPlanToView(s, 2000, 1000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Join");
        // The count alone would not tell which vertex went. Had 1500,1000 been removed, there
        // would also be five left, but index 1 would hold 2000,1000.
        s.WaitUntil([] { return bPolygonHas(5, 1, CGPoint(1500, 1000)); }, "the vertex under the pointer is gone");

        s.Step("A window around the polygon selects it; Edit > Delete");
        s.PressKey(VK_ESCAPE);
        // The window spans 700 to 3300 across and 700 to 3000 upwards, so it encloses the whole
        // outline of 1000 to 3000 by 1000 to 2500 with room on every side.
        s.Drag(s.ActiveView(), ptPlanToView(s, 700, 3000), ptPlanToView(s, 3300, 700));
        s.ChooseMenu("Edit>Delete");
        s.WaitUntil([] { return aPolygonVertices().empty(); }, "the polygon is gone");
        s.Screenshot("deleted");

        s.Step("Edit > Undo brings it back");
        s.ChooseMenu("Edit>Undo");
        // Five vertices show that undo restored the polygon as it was just before the deletion,
        // with the split at 1500 kept and the joined vertex still gone.
        s.WaitUntil([] { return bPolygonHas(5); }, "the polygon is back");

        s.Step("A window around it, Edit > Copy from 0,0, Edit > Paste at 0,3000 not turned: a second polygon");
        s.PressKey(VK_ESCAPE);
        s.Drag(s.ActiveView(), ptPlanToView(s, 700, 3000), ptPlanToView(s, 3300, 700));
        s.ChooseMenu("Edit>Copy");
        s.WaitUntil([] { return nActiveCommand() == 32776; }, "the copy command runs");
        // The reference point 0,0 fixes the shift of the paste: placed at 0,3000, the copy lies
        // 3000 higher. Its lower edge moves from y 1000 to y 4000, clear of the original, which
        // ends at 2500.
        vTypeIntoCommandToolbar(s, "0,0");
        s.WaitUntil([] { return nActiveCommand() != 32776; }, "the copy is taken");
        s.ChooseMenu("Edit>Paste");
        s.WaitUntil([] { return nActiveCommand() == 32900; }, "the paste command runs");
        s.PressKey(VK_RETURN);
        vTypeIntoCommandToolbar(s, "0,3000");
        vTypeIntoCommandToolbar(s, "0");
        // The polygons are counted here because bPolygonHas would go on describing the first one
        // and could not notice the copy.
        s.WaitUntil([] { return nPolygons() == 2; }, "the pasted polygon stands in the drawing beside the first");
        s.Screenshot("pasted");

        vExitDiscardingChanges(s);
    });
}

namespace drawingobjectscenario
{
// The snap flags of the drawing's polygons, in drawing order.
std::vector<bool> aPolygonSnaps()
{
    // List 0 is read before list 1, the same order in which the snap scenario sets the flags, so a
    // position in the result belongs to the same polygon each time.
    std::vector<bool> a;
    CKapDoc* pDoc = pGetActiveDoc();
    for (int nList = 0; pDoc != nullptr && nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRPolygon*>(pList->GetNext(pos)))
                a.push_back(p->m_bSnapEnabled);
    }
    return a;
}

// Pixels of the colour that the window shows on screen; asked on the
// program's thread.
int nPixelsOfColour(HWND hWnd, COLORREF cr)
{
    SIZE size {};
    const std::vector<COLORREF> aPixels = CKvTestDriver::ScreenPicture(hWnd, size);
    // Only exact matches count. Shades blended with the background at the edge of a line are not
    // included, so the result is useful as "some or none" rather than as a measure of area.
    return int(std::count(aPixels.begin(), aPixels.end(), cr));
}

// The points must end with the first one again, since that closes the outline and brings up the
// dialog this function waits for. It accepts the dialog unchanged and leaves the command with
// Escape, so calls can follow one another.
void vDrawPolygon(CKvScenario& s, std::initializer_list<LPCTSTR> aPoints)
{
    s.ChooseMenu("Draw>Draw polygon");
    s.WaitUntil([] { return nActiveCommand() == 33118; }, "the polygon command runs");
    for (LPCTSTR lpszPoint : aPoints)
        vTypeIntoCommandToolbar(s, lpszPoint);
    s.ClickControl(s.WaitForDialog(DRAWING_DLG_POLYGON), IDOK);
    s.WaitForDialogGone(DRAWING_DLG_POLYGON);
    s.PressKey(VK_ESCAPE);
}
} // namespace drawingobjectscenario

TEST(DrawingObjects, ThePropertiesOfPolygonsWithDifferingSnapsKeepEachOnesUntilTheBoxIsSet)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DrawingObjectsPolygonSnap", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Two polygons with line fillings, the first snapping, the second not");
        vDrawPolygon(s, {"1000,1000", "3000,1000", "3000,1600", "1000,1600", "1000,1000"});
        // The second polygon starts at y 1900, above the first one's top at 1600, so they do not
        // touch, and one window from 700 to 3000 takes in both.
        vDrawPolygon(s, {"1000,1900", "3000,1900", "3000,2500", "1000,2500", "1000,1900"});
        // The flags are written straight into the objects on the program's thread. Both polygons
        // get the same fill type, so of the two values set here only the snap flag differs between
        // them.
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            bool bSnap = true;
            for (int nList = 0; nList < 2; ++nList)
            {
                CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
                for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                    if (auto* p = dynamic_cast<CRPolygon*>(pList->GetNext(pos)))
                    {
                        p->m_nFillType = 8;
                        p->m_bSnapEnabled = bSnap;
                        // Cleared after the first polygon found, so the first snaps and any
                        // further one does not.
                        bSnap = false;
                    }
            }
        });
        // Checks the starting point of the scenario: exactly two polygons with differing flags. A
        // polygon brought along by the sample would make the list longer and stop the scenario
        // here.
        ASSERT_EQ(aPolygonSnaps(), (std::vector<bool> {true, false}));

        s.Step("A window around both, Object > Properties: the snap box undecided; OK");
        s.Drag(s.ActiveView(), ptPlanToView(s, 700, 3000), ptPlanToView(s, 3300, 700));
        s.ChooseMenu("Object>Properties");
        HWND hPolygon = s.WaitForDialog(DRAWING_DLG_POLYGON);
        UINT nState = 0;
        s.OnUi([&] { nState = UINT(::SendDlgItemMessage(hPolygon, 2088, BM_GETCHECK, 0, 0)); });
        // Two selected polygons that disagree must show the box's third state; a plain tick or an
        // empty box would claim one value for both.
        EXPECT_EQ(nState, UINT(BST_INDETERMINATE));
        // The closed "Filling type" box shows the first line filling's
        // sample, drawn red as in its list.
        int nRed = 0;
        s.OnUi([&] { nRed = nPixelsOfColour(::GetDlgItem(hPolygon, 2087), RGB(255, 0, 0)); });
        EXPECT_GT(nRed, 0) << "the filling type shows as a blank box";
        s.Screenshot("undecided");
        s.ClickControl(hPolygon, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_POLYGON);
        // With the box left undecided, OK has nothing to write to either polygon, so the pair must
        // read as it did before the dialog was opened.
        s.WaitUntil([] { return aPolygonSnaps() == std::vector<bool> {true, false}; }, "each keeps its own snap");

        s.Step("The window again, Object > Properties; the box clicked twice, to ticked; OK");
        s.PressKey(VK_ESCAPE);
        s.Drag(s.ActiveView(), ptPlanToView(s, 700, 3000), ptPlanToView(s, 3300, 700));
        s.ChooseMenu("Object>Properties");
        hPolygon = s.WaitForDialog(DRAWING_DLG_POLYGON);
        // A three-state box goes from undecided to empty on the first click and from empty to
        // ticked on the second, so a single click would turn the snap off for both.
        s.ClickControl(hPolygon, 2088);
        s.ClickControl(hPolygon, 2088);
        s.OnUi([&] { nState = UINT(::SendDlgItemMessage(hPolygon, 2088, BM_GETCHECK, 0, 0)); });
        EXPECT_EQ(nState, UINT(BST_CHECKED));
        s.ClickControl(hPolygon, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_POLYGON);
        // Only the second flag had to change; the first was set already and must stay so.
        s.WaitUntil([] { return aPolygonSnaps() == std::vector<bool> {true, true}; }, "both snap now");

        vExitDiscardingChanges(s);
    });
}

// Checks the line in two places: in the document's own list, and then in what the plan keeps for
// repainting. The undo at the end is judged by the document alone.
TEST(DrawingObjects, AConstructionLineRunsThroughItsPointAtItsAngle)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DrawingObjectsHelpLine", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Draw > Construction lines > Construction line at point, its point and 45 degrees");
        s.ChooseMenu("Draw>Construction lines>Construction line at point");
        s.WaitUntil([] { return nActiveCommand() == 32781; }, "the construction line command runs");
        vTypeIntoCommandToolbar(s, "2000,3000");
        vTypeIntoCommandToolbar(s, "45");
        const CGPoint ptAnchor(2000, 3000);
        s.WaitUntil([&] { return bHasHelpLine(ptAnchor, 45.0); }, "the line is kept by its point and angle");
        // A separate wait, because having the line in the document does not yet mean that the plan
        // has been drawn anew with it.
        s.WaitUntil([&] { return bPlanKeepsHelpLine(ptAnchor, 45.0); },
                    "the plan repaints it by its point and angle, not as a far-reaching piece");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("construction-line");

        s.Step("Edit > Undo takes it away");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return !bHasHelpLine(ptAnchor, 45.0); }, "the line is gone");

        vExitDiscardingChanges(s);
    });
}

TEST(DrawingObjects, ALineTakesTheDashDotTypeChosenInItsDialog)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DrawingObjectsLine", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Draw > Draw line, from 1000,8000 to 4000,8000");
        s.ChooseMenu("Draw>Draw line");
        s.WaitUntil([] { return nActiveCommand() == 32869; }, "the line command runs");
        vTypeIntoCommandToolbar(s, "1000,8000");
        vTypeIntoCommandToolbar(s, "4000,8000");

        s.Step("Its dialog offers the standard line types; the third, dash-dot one: OK");
        HWND hLine = s.WaitForDialog(DRAWING_DLG_LINE);
        int nTypes = 0;
        // CB_GETCOUNT asks the combo box itself, and the message is sent on the program's thread
        // like the other direct accesses to its windows.
        s.OnUi([&] { nTypes = (int)::SendDlgItemMessage(hLine, DRAWING_LINE_TYPE, CB_GETCOUNT, 0, 0); });
        EXPECT_EQ(nTypes, 9) << "the nine standard line types of a new project";
        // The entry is chosen by its label, which counts from 1, while the line stores the index
        // from 0; label "3" therefore becomes 2 in the wait below.
        s.SelectComboItem(hLine, DRAWING_LINE_TYPE, "3");
        s.ClickControl(hLine, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_LINE);
        const CGPoint a(1000, 8000), b(4000, 8000);
        s.WaitUntil([&] { return nLineTypeOfLine(a, b) == 2; }, "the line has the third type (index 2)");
        // The 2 passed to pGetType is a place in the project's list of line types, while the 2
        // compared with m_nKind names the pattern. They are equal here, but they are different
        // numberings and must not be swapped.
        s.OnUi([&] {
            const CRUserLineType* pType = pGetActiveDoc()->pGetLineTypeAr()->pGetType(2);
            ASSERT_NE(pType, nullptr);
            EXPECT_EQ(pType->m_nKind, 2) << "a dash-dot pattern";
        });
        s.PressKey(VK_ESCAPE);
        s.Screenshot("line");
        vExitDiscardingChanges(s);
    });
}

namespace drawingobjectscenario
{
// What the Draw menu's shapes added to the active project; on the
// program's thread.
struct ShapeCounts
{
    // The first four are found in the drawing lists; module lines and construction circles have
    // arrays of their own in the document.
    int nCircles = 0, nArcs = 0, nRectangles = 0, nLines = 0, nModuleLines = 0, nConstructionCircles = 0;
};

ShapeCounts shapeCounts()
{
    ShapeCounts counts;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return counts;
    for (int nList = 0; nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        {
            CRObject* pObject = pList->GetNext(pos);
            // The casts are independent tests and not a chain of alternatives, so an object is
            // counted under each of these classes that it is or derives from.
            counts.nCircles += dynamic_cast<CRCircle*>(pObject) != nullptr ? 1 : 0;
            counts.nArcs += dynamic_cast<CRArc*>(pObject) != nullptr ? 1 : 0;
            counts.nRectangles += dynamic_cast<CRRectangle*>(pObject) != nullptr ? 1 : 0;
            counts.nLines += dynamic_cast<CRLine*>(pObject) != nullptr ? 1 : 0;
        }
    }
    counts.nModuleLines = (int)pDoc->pGetModuleLineAr()->GetSize();
    counts.nConstructionCircles = (int)pDoc->pGetHelpCircleAr()->GetSize();
    return counts;
}

ShapeCounts shapeCounts(CKvScenario& s)
{
    ShapeCounts counts;
    s.OnUi([&] { counts = shapeCounts(); });
    return counts;
}
} // namespace drawingobjectscenario

TEST(DrawingObjects, CirclesArcsRectanglesModuleLinesLineSeriesAndConstructionCirclesFromTheDrawMenu)
{
    using namespace drawingobjectscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DrawingObjectsShapes", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        // All later checks add to these starting values, so shapes already in the sample do no
        // harm. The snapshot is never refreshed, which is why the construction circles are
        // expected as +1, +2 and +3.
        const ShapeCounts before = shapeCounts(s);

        s.Step("Draw > Draw circle: centre 2000,8000, radius 500; its dialog's edit button opens the line styles, "
               "Cancel there, OK in the circle's dialog");
        s.ChooseMenu("Draw>Draw circle");
        s.WaitUntil([] { return nActiveCommand() == 32991; }, "the circle command runs");
        vTypeIntoCommandToolbar(s, "2000,8000");
        vTypeIntoCommandToolbar(s, "500");
        const HWND hCircle = s.WaitForDialog(DRAWING_DLG_CIRCLE);
        // The line styles open on top of the circle's dialog, which stays open beneath them. The
        // inner dialog has to be closed and gone before OK is pressed in the outer one, whose
        // handle remains in use.
        s.ClickControl(hCircle, DRAWING_EDIT_LINE_TYPES);
        const HWND hStyles = s.WaitForDialog(DRAWING_DLG_LINE_STYLES);
        s.Screenshot("circle-line-styles");
        s.ClickControl(hStyles, IDCANCEL);
        s.WaitForDialogGone(DRAWING_DLG_LINE_STYLES);
        s.ClickControl(hCircle, IDOK);
        s.WaitUntil([&] { return shapeCounts().nCircles == before.nCircles + 1; }, "the circle is drawn");
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Draw arc: from 3000,8000 to 4000,8000, radius 600");
        s.ChooseMenu("Draw>Draw arc");
        s.WaitUntil([] { return nActiveCommand() == 33080; }, "the arc command runs");
        vTypeIntoCommandToolbar(s, "3000,8000");
        vTypeIntoCommandToolbar(s, "4000,8000");
        // The two end points are 1000 apart, so a radius below 500 could not reach both; 600
        // leaves a true arc.
        vTypeIntoCommandToolbar(s, "600");
        s.ClickControl(s.WaitForDialog(DRAWING_DLG_ARC), IDOK);
        s.WaitUntil([&] { return shapeCounts().nArcs == before.nArcs + 1; }, "the arc is drawn");
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Draw rectangle: corners 5000,8000 and 6000,9000");
        s.ChooseMenu("Draw>Draw rectangle");
        s.WaitUntil([] { return nActiveCommand() == 33077; }, "the rectangle command runs");
        vTypeIntoCommandToolbar(s, "5000,8000");
        vTypeIntoCommandToolbar(s, "6000,9000");
        s.ClickControl(s.WaitForDialog(DRAWING_DLG_RECTANGLE), IDOK);
        s.WaitUntil([&] { return shapeCounts().nRectangles == before.nRectangles + 1; }, "the rectangle is drawn");
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Draw line series: 1000,10000 to 2000,10000 to 2000,11000, the last point again ends it; OK");
        s.ChooseMenu("Draw>Draw line series");
        s.WaitUntil([] { return nActiveCommand() == 32866; }, "the line series command runs");
        vTypeIntoCommandToolbar(s, "1000,10000");
        vTypeIntoCommandToolbar(s, "2000,10000");
        vTypeIntoCommandToolbar(s, "2000,11000");
        vTypeIntoCommandToolbar(s, "2000,11000");
        s.ClickControl(s.WaitForDialog(DRAWING_DLG_LINE), IDOK);
        // Three different points make two segments, each stored as a line of its own, although a
        // single dialog was confirmed for the series.
        s.WaitUntil([&] { return shapeCounts().nLines == before.nLines + 2; }, "two lines are drawn");
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Draw module line: from -1000,0 to -1000,6000");
        s.ChooseMenu("Draw>Draw module line");
        s.WaitUntil([] { return nActiveCommand() == 33114; }, "the module line command runs");
        vTypeIntoCommandToolbar(s, "-1000,0");
        vTypeIntoCommandToolbar(s, "-1000,6000");
        s.ClickControl(s.WaitForDialog(DRAWING_DLG_MODULE_LINE), IDOK);
        s.WaitUntil([&] { return shapeCounts().nModuleLines == before.nModuleLines + 1; }, "the module line is drawn");
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Construction lines > Construction circle at point: 7000,8000, radius 400");
        s.ChooseMenu("Draw>Construction lines>Construction circle at point");
        s.WaitUntil([] { return nActiveCommand() == 32936; }, "the construction circle command runs");
        vTypeIntoCommandToolbar(s, "7000,8000");
        vTypeIntoCommandToolbar(s, "400");
        s.WaitUntil([&] { return shapeCounts().nConstructionCircles == before.nConstructionCircles + 1; },
                    "the construction circle is drawn");
        s.PressKey(VK_ESCAPE);

        s.Step("Right-click the construction circle, Splits a circle in identical segments: a quarter in 3");
        s.WaitUntil([] { return nActiveCommand() != 32936; }, "the construction circle command ended");
        // Zoom full brings the circle north of the house into sight.
        double dScale = 0.0;
        // The scale is remembered so that the wait can see the zoom take effect. ptPlanToView must
        // be asked after that, because a view position worked out under the old scale would miss
        // the circle.
        s.OnUi([&] { dScale = pGetActiveKapView()->transform.dScaleX; });
        s.PressKey(VK_HOME);
        s.WaitUntil([&] { return pGetActiveKapView()->transform.dScaleX != dScale; }, "the whole drawing is in sight");
        // 7400,8000 lies on the circle: its centre is 7000,8000 and its radius 400, so this is its
        // easternmost point.
        s.Click(s.ActiveView(), ptPlanToView(s, 7400, 8000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Splits a circle in identical segments.");
        s.WaitUntil([] { return nActiveCommand() == 32939; }, "the split command runs");
        // From the east point to the north point at 7000,8400 is a quarter of the circle, and
        // three equal parts of it are 30 degrees each.
        vTypeIntoCommandToolbar(s, "7400,8000");
        vTypeIntoCommandToolbar(s, "7000,8400");
        vTypeIntoCommandToolbar(s, "3");
        s.WaitUntil(
            [] {
                CRObAr* pCircles = pGetActiveDoc()->pGetHelpCircleAr();
                // The newest circle is expected at the end of the array. The index is valid
                // because this scenario has already added one, so the array is not empty here.
                auto* pCircle = dynamic_cast<CRHelpCircle*>(pCircles->GetAt(pCircles->GetSize() - 1));
                return pCircle != nullptr && pCircle->m_adDivisions.GetSize() > 0;
            },
            "the circle carries its division marks");
        // No Escape is sent after the split, as the command finishes once it has the number of
        // segments.
        s.WaitUntil([] { return nActiveCommand() != 32939; }, "the split command ended by itself");

        s.Step("Draw > Construction lines > Construction circle through two points: 8000,8000 and 9000,8000, radius 500");
        s.ChooseMenu("Draw>Construction lines>Construction circle through two points");
        s.WaitUntil([] { return nActiveCommand() == 32937; }, "the two-point construction circle command runs");
        vTypeIntoCommandToolbar(s, "8000,8000");
        vTypeIntoCommandToolbar(s, "9000,8000");
        // The points are 1000 apart and the radius is exactly half of that, so the line between
        // them is a diameter and just one circle fits, centred on 8500,8000.
        vTypeIntoCommandToolbar(s, "500");
        s.WaitUntil([&] { return shapeCounts().nConstructionCircles == before.nConstructionCircles + 2; },
                    "the circle over the two points is drawn");
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Construction lines > Construction circle through three points");
        s.ChooseMenu("Draw>Construction lines>Construction circle through three points");
        s.WaitUntil([] { return nActiveCommand() == 32938; }, "the three-point construction circle command runs");
        vTypeIntoCommandToolbar(s, "7000,10000");
        vTypeIntoCommandToolbar(s, "8000,11000");
        vTypeIntoCommandToolbar(s, "9000,10000");
        s.WaitUntil([&] { return shapeCounts().nConstructionCircles == before.nConstructionCircles + 3; },
                    "the circle through the three points is drawn");
        s.OnUi([] {
            CRObAr* pCircles = pGetActiveDoc()->pGetHelpCircleAr();
            auto* pCircle = dynamic_cast<CRHelpCircle*>(pCircles->GetAt(pCircles->GetSize() - 1));
            ASSERT_NE(pCircle, nullptr);
            // 7000,10000 and 9000,10000 are 2000 apart, and 8000,11000 lies 1000 above their
            // middle. All three are thus 1000 from 8000,10000, which gives the radius.
            EXPECT_NEAR(pCircle->m_dRadius, 1000.0, 0.01) << "centred on 8000,10000";
        });
        s.PressKey(VK_ESCAPE);
        s.Screenshot("shapes");

        s.Step("Draw > Construction lines > Delete all construction lines takes the construction circles away");
        s.ChooseMenu("Draw>Construction lines>Delete all construction lines");
        // Zero is expected and not the starting count, because the menu command clears all
        // construction circles, including any that came with the sample.
        s.WaitUntil([] { return shapeCounts().nConstructionCircles == 0; }, "no construction circle is left");
        s.OnUi([&] { EXPECT_EQ(shapeCounts().nCircles, before.nCircles + 1) << "the drawn circle stays"; });

        vExitDiscardingChanges(s);
    });
}

namespace drawingobjectscenario
{
// Looks only at the anchor's x, since its y depends on where the parallel line was picked. The
// angle is folded by 180 degrees, so 90 and 270 both count as vertical: fmod(270, 180) is 90. A
// negative angle keeps its sign in fmod, so -90 does not match.
bool bHasVerticalHelpLineAt(double x)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRObAr* pLines = pDoc != nullptr ? pDoc->pGetHelpLineAr() : nullptr;
    for (INT_PTR i = 0; pLines != nullptr && i < pLines->GetSize(); ++i)
        if (auto* p = dynamic_cast<CRHelpLine*>(pLines->GetAt(i));
            p != nullptr && std::abs(p->m_ptAnchor.x - x) < 0.01 && std::abs(std::fmod(p->m_dAngle, 180.0) - 90.0) < 1e-6)
            return true;
    return false;
}

int nAtticRoomAreas()
{
    int n = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    for (int nList = 0; pDoc != nullptr && nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        // Attic room areas are kept among the drawing objects of the two lists, so they are picked
        // out by type just as the polygons are.
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            n += dynamic_cast<CRAtticRoomArea*>(pList->GetNext(pos)) != nullptr ? 1 : 0;
    }
    return n;
}
} // namespace drawingobjectscenario

TEST(DrawingObjects, PerpendicularAndParallelConstructionLinesAndAnAtticRoomArea)
{
    using namespace drawingobjectscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DrawingObjectsConstruction", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Draw > Construction lines > Perpendicular constructions lines over 2000,-1000 and 4000,-1000");
        s.ChooseMenu("Draw>Construction lines>Perpendicular constructions lines");
        s.WaitUntil([] { return nActiveCommand() == 32783; }, "the perpendicular construction line command runs");
        vTypeIntoCommandToolbar(s, "2000,-1000");
        vTypeIntoCommandToolbar(s, "4000,-1000");
        // The middle of 2000 and 4000 is 3000, and a perpendicular to a horizontal line stands at
        // 90 degrees. The anchor has to be that middle point, not just any point on the line.
        s.WaitUntil([] { return bHasHelpLine(CGPoint(3000, -1000), 90.0); },
                    "a construction line at 90 degrees through the middle, 3000,-1000");
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Construction lines > Parallel construction lines: a click just east of it, 1000 away");
        s.ChooseMenu("Draw>Construction lines>Parallel construction lines");
        s.WaitUntil([] { return nActiveCommand() == 32782; }, "the parallel construction line command runs");
        POINT pt = ptPlanToView(s, 3000, -1300);
        // The click is moved by 3 pixels and not by a plan distance, so it stays close enough to
        // pick the line at any zoom while lying clearly on its east side. That side decides that
        // the new line comes at 3000 + 1000 = 4000 and not at 2000.
        pt.x += 3;
        s.Click(s.ActiveView(), pt);
        vTypeIntoCommandToolbar(s, "1000");
        // Its point lies on it level with where the first line was picked.
        s.WaitUntil([] { return bHasVerticalHelpLineAt(4000); }, "a construction line parallel to it, 1000 to the east");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("construction-lines");

        s.Step("Roof > Insert attic room area, four corners and the first again");
        // A lambda called on the spot, so that the count can be const although it is filled in on
        // the program's thread.
        const int nBefore = [&] { int n = 0; s.OnUi([&] { n = nAtticRoomAreas(); }); return n; }();
        s.ChooseMenu("Roof>Insert attic room area");
        s.WaitUntil([] { return nActiveCommand() == 32975; }, "the attic room command runs");
        for (LPCTSTR lpszPoint : {"1000,2000", "9000,2000", "9000,4000", "1000,4000", "1000,2000"})
            vTypeIntoCommandToolbar(s, lpszPoint);
        s.WaitUntil([&] { return nAtticRoomAreas() == nBefore + 1; }, "the attic room area is placed");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("attic-room");

        s.Step("Draw > Enter text at 1000,-3000; Auto update; Insert... > Trussmark - summary; OK");
        s.ChooseMenu("Draw>Enter text");
        vTypeIntoCommandToolbar(s, "1000,-3000");
        HWND hText = s.WaitForDialog(DRAWING_DLG_RICH_TEXT);
        s.ClickControl(hText, DRAWING_RICH_TEXT_AUTO_UPDATE);
        s.ClickControl(hText, DRAWING_RICH_TEXT_INSERT);
        s.ChoosePopupItem("Trussmark - summary");
        s.ClickControl(hText, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_RICH_TEXT);
        s.WaitUntil(
            [] {
                CKapDoc* pDoc = pGetActiveDoc();
                CStringArray aMarks;
                // The expected marks are read from the house itself, so the check follows the
                // sample's trusses instead of fixed names.
                vGetTrussMarks(*pDoc->pGetAllTrussAr(), aMarks);
                CRObAr* pTexts = pDoc->pGetRichTextAr();
                // With no truss marks the loop does not run and the condition stays false, so an
                // empty list cannot let the scenario pass. The first mark may stand anywhere in
                // the text, hence Find >= 0 and not == 0 as with the typed text.
                for (INT_PTR i = 0; aMarks.GetSize() > 0 && i < pTexts->GetSize(); ++i)
                    if (auto* p = dynamic_cast<RichText*>(pTexts->GetAt(i));
                        p != nullptr && p->strGetPlainText().Find(aMarks[0]) >= 0 && p->m_nTableKind == 7)
                        return true;
                return false;
            },
            "the placed text lists the house's truss marks and keeps its table kind for updates");
        s.PressKey(VK_ESCAPE);

        vExitDiscardingChanges(s);
    });
}

TEST(DrawingObjects, AnUpright3DDrawingObjectAndASeriesOfThem)
{
    using namespace drawingobjectscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DrawingObjects3D", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        INT_PTR nBefore = 0;
        s.OnUi([&] { nBefore = n3DObjects(); });

        s.Step("Draw > Draw 3D drawing object, one point twice: an upright object from 0 up to 2400");
        s.ChooseMenu("Draw>Draw 3D drawing object");
        vWait3DObjectStep(s, 1, "the first point is asked for");
        vTypeIntoCommandToolbar(s, "1000,8000");
        vWait3DObjectStep(s, 3, "the next point is asked for");
        // Repeating the point gives an object without length in plan. The command therefore goes
        // on to step 5 and asks for two heights, where two different points would have led to step
        // 4.
        vTypeIntoCommandToolbar(s, "1000,8000");
        vWait3DObjectStep(s, 5, "the upper edge is asked for");
        vTypeIntoCommandToolbar(s, "2400");
        vWait3DObjectStep(s, 6, "the lower edge is asked for");
        vTypeIntoCommandToolbar(s, "0");
        s.ClickControl(s.WaitForDialog(DRAWING_DLG_3D_OBJECT_GEOMETRY), IDOK);
        s.WaitUntil([&] { return n3DObjects() == nBefore + 1; }, "one upright 3D drawing object");
        s.OnUi([] {
            // The new object is taken from the end of the array, which the wait above has shown to
            // be one longer than before.
            CObArray& a = *pGetActiveDoc()->pGet3DDrawingObjectAr();
            auto* p = dynamic_cast<CR3DDrawingObject*>(a.GetAt(a.GetSize() - 1));
            ASSERT_NE(p, nullptr);
            // The upper edge was typed first, yet the object starts at the lower one: 0 belongs to
            // the start point and 2400 to the end point.
            EXPECT_NEAR(p->m_StartPnt.z, 0.0, 1e-6) << "its foot on the lower edge";
            EXPECT_NEAR(p->m_EndPnt.z, 2400.0, 1e-6) << "its head on the upper edge";
        });
        s.PressKey(VK_ESCAPE);

        s.Step("Draw > Draw 3D drawing objects series: three points, the last twice, at z-level 500");
        s.ChooseMenu("Draw>Draw 3D drawing objects series");
        vWait3DObjectStep(s, 1, "the first point is asked for");
        // The last point is given twice to end the series. The three different points make two
        // segments: 2000,9000 to 3000,9000 and on to 3000,10000.
        for (LPCTSTR lpszPoint : {"2000,9000", "3000,9000", "3000,10000", "3000,10000"})
            vTypeIntoCommandToolbar(s, lpszPoint);
        vWait3DObjectStep(s, 4, "the z-level is asked for");
        vTypeIntoCommandToolbar(s, "500");
        s.ClickControl(s.WaitForDialog(DRAWING_DLG_3D_OBJECT_GEOMETRY), IDOK);
        // The starting count dates from before the upright object, so 3 stands for that one and
        // the two segments of the series.
        s.WaitUntil([&] { return n3DObjects() == nBefore + 3; }, "one object per segment of the series");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("3d-objects");
        vExitDiscardingChanges(s);
    });
}

TEST(DrawingObjects, AConstructionLineFromAPointInSpaceEndsOnTheRoof)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DrawingObjectsSpaceLine", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        INT_PTR nBefore = 0;
        s.OnUi([&] { nBefore = pGetActiveDoc()->pGetSpaceAr()->GetSize(); });

        s.Step("Draw > Construction lines > Construction line roof intersection: 5000,1000 at z 0, north, rising 45 degrees");
        s.ChooseMenu("Draw>Construction lines>Construction line roof intersection");
        s.WaitUntil([] { return nActiveCommand() == 32882; }, "the roof intersection command runs");
        // The values answer the command's questions in this order: the point in plan, its height,
        // the direction in plan with 90 for north, and the rise in degrees.
        for (LPCTSTR lpszValue : {"5000,1000", "0", "90", "45"})
            vTypeIntoCommandToolbar(s, lpszValue);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetSpaceAr()->GetSize() == nBefore + 1; }, "the line is placed");
        s.OnUi([] {
            CRObAr* pLines = pGetActiveDoc()->pGetSpaceAr();
            auto* pLine = dynamic_cast<CRSpaceLine*>(pLines->GetAt(pLines->GetSize() - 1));
            ASSERT_NE(pLine, nullptr);
            // Past the ridge at 3000 it meets the north roof, which falls
            // 30 degrees from 4299 at the ridge.
            EXPECT_GT(pLine->m_PntEnd.y, 3000.0);
            // The line climbs as z = y - 1000 and is only at 2000 under the ridge, well below
            // 4299. Setting y - 1000 equal to 4299 - (y - 3000) * tan 30 gives y of about 4457 and
            // z of about 3457, inside the range tested here.
            EXPECT_LT(pLine->m_PntEnd.y, 6500.0);
            // At 45 degrees the height gained equals the distance covered from y 1000, so this
            // ties z to y without depending on the exact place where the roof is met.
            EXPECT_NEAR(pLine->m_PntEnd.z, pLine->m_PntEnd.y - 1000.0, 1.0) << "on its 45-degree rise";
        });
        s.PressKey(VK_ESCAPE);
        vExitDiscardingChanges(s);
    });
}
