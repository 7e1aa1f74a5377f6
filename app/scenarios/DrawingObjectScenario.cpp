// Drawing objects placed through the Draw menu in an opened house: a
// picture from a file, a QR code and a rich text, kept through the viewer
// package written and opened again.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "commands/RCmd3DDrawingObject.h"
#include "drawing/RImageRect.h"
#include "mainframe/MainFrame.h"
#include "drawing/RRichText.h"
#include "drawing/tests/ImageRectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace drawingobjectscenario
{
enum : UINT
{
    DRAWING_DLG_VIEWER_SETTINGS = 3074,
    DRAWING_DLG_QR_CODE_TEXT = 31101,
    DRAWING_QR_CODE_TEXT = 1001,
    DRAWING_DLG_RICH_TEXT = 319,
    DRAWING_RICH_TEXT_EDITOR = 1876,
    DRAWING_DLG_3D_OBJECT_GEOMETRY = 3113,
};

const char* const pszTypedText = "Roof by others";

struct PlacedFacts
{
    int nPictures = 0;
    int nLoadedPictures = 0;
    int nRichTexts = 0;
    bool bHasTypedText = false;
    CGPoint ptFirstPicture;
    CGPoint ptFirstPictureFar;
};

// On the program's thread.
PlacedFacts placedFacts()
{
    PlacedFacts facts;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return facts;
    CRDrawingObList* pList = pDoc->pGetDrawingList(0);
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        if (auto* p = dynamic_cast<CRImageRect*>(pList->GetNext(pos)))
        {
            if (facts.nPictures++ == 0)
            {
                facts.ptFirstPicture = p->m_ptCorner;
                facts.ptFirstPictureFar = p->GetCorner(2);
            }
            facts.nLoadedPictures += p->m_Image.bIsLoaded() ? 1 : 0;
        }
    CRObAr* pTexts = pDoc->pGetRichTextAr();
    for (INT_PTR i = 0; i < pTexts->GetSize(); ++i)
        if (auto* p = dynamic_cast<RichText*>(pTexts->GetAt(i)))
        {
            ++facts.nRichTexts;
            facts.bHasTypedText = facts.bHasTypedText || p->strGetPlainText().Find(pszTypedText) == 0;
        }
    return facts;
}

INT_PTR n3DObjects()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGet3DDrawingObjectAr()->GetSize() : -1;
}

// Waits until the 3D drawing object command asks with the step.
void vWait3DObjectStep(CKvScenario& s, short nStep, LPCTSTR lpszWhat)
{
    s.WaitUntil(
        [nStep] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            auto* pCommand = pFrame != nullptr ? dynamic_cast<CRCmd3DDrawingObject*>(pFrame->m_pCommand) : nullptr;
            return pCommand != nullptr && pCommand->nStep == nStep;
        },
        lpszWhat);
}

PlacedFacts placedFacts(CKvScenario& s)
{
    PlacedFacts facts;
    s.OnUi([&] { facts = placedFacts(); });
    return facts;
}
} // namespace drawingobjectscenario

using namespace drawingobjectscenario;

TEST(DrawingObjects, APictureAQRCodeARichTextAndA3DObjectAreKeptInTheSavedHouse)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const CString strPicture = strWriteTestBitmap("scenario-picture-400x200.bmp", 400, 200).c_str();
    vRunScenario("DrawingObjects", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Draw > Insert image, first corner, the picture file, second corner");
        s.ChooseMenu("Draw>Insert image");
        vTypeIntoCommandToolbar(s, "1000,5000");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strPicture);
        s.ClickControl(hOpen, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        vTypeIntoCommandToolbar(s, "3000,4000");
        s.WaitUntil([] { return placedFacts().nPictures == 1; }, "the picture is placed");
        PlacedFacts facts = placedFacts(s);
        EXPECT_EQ(facts.nLoadedPictures, 1);
        EXPECT_TRUE(facts.ptFirstPictureFar.bNear2D(CGPoint(3000, 4000))) << "2000 wide, half as high";
        s.PressKey(VK_ESCAPE);
        s.Screenshot("picture");

        s.Step("Draw > Insert QR Code, a point, the text");
        s.ChooseMenu("Draw>Insert QR Code");
        vTypeIntoCommandToolbar(s, "5000,5000");
        HWND hQr = s.WaitForDialog(DRAWING_DLG_QR_CODE_TEXT);
        s.TypeInto(hQr, DRAWING_QR_CODE_TEXT, "Gable house, plot 7");
        s.ClickControl(hQr, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_QR_CODE_TEXT);
        s.WaitUntil([] { return placedFacts().nPictures == 2; }, "the QR code is placed");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("qrcode");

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
        s.Step("Draw > Draw one 3D drawing object, two points and its height");
        s.ChooseMenu("Draw>Draw one 3D drawing object");
        vWait3DObjectStep(s, 1, "the first point is asked for");
        vTypeIntoCommandToolbar(s, "1000,8000");
        vWait3DObjectStep(s, 3, "the next point is asked for");
        vTypeIntoCommandToolbar(s, "4000,8000");
        vWait3DObjectStep(s, 4, "the height is asked for");
        vTypeIntoCommandToolbar(s, "2400");
        s.Step("Its property sheet shows the typed points: OK");
        HWND h3D = s.WaitForDialog(DRAWING_DLG_3D_OBJECT_GEOMETRY);
        s.ClickControl(h3D, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_3D_OBJECT_GEOMETRY);
        s.WaitUntil([&] { return n3DObjects() == n3DBefore + 1; }, "one 3D drawing object is made");
        vWait3DObjectStep(s, 1, "the next object's first point is asked for");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("3d-object");

        s.Step("File > Export... as a viewer package, close, open it again");
        const std::filesystem::path exported = std::filesystem::temp_directory_path() / "drawing-objects.kqv";
        std::filesystem::remove(exported);
        s.ChooseMenu("File>Export...");
        HWND hSave = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hSave, SCENARIO_FILE_DIALOG_NAME, strProgramPath(exported));
        s.ClickControl(hSave, IDOK);
        HWND hViewer = s.WaitForDialog(DRAWING_DLG_VIEWER_SETTINGS);
        s.ClickControl(hViewer, IDOK);
        s.WaitForDialogGone(DRAWING_DLG_VIEWER_SETTINGS);
        s.WaitUntil([&] { return std::filesystem::exists(exported); }, "the package is written");
        vCloseDiscardingChanges(s);
        vOpenPackage(s, strProgramPath(exported));
        facts = placedFacts(s);
        EXPECT_EQ(facts.nPictures, 2);
        EXPECT_EQ(facts.nLoadedPictures, 2) << "the pictures come back with their pixels";
        EXPECT_TRUE(facts.ptFirstPicture.bNear2D(CGPoint(1000, 5000)));
        EXPECT_EQ(facts.nRichTexts, nTextsBefore + 1);
        EXPECT_TRUE(facts.bHasTypedText);
        s.OnUi([&] { EXPECT_EQ(n3DObjects(), n3DBefore + 1) << "the 3D drawing object comes back"; });
        s.Screenshot("reopened");

        vExitDiscardingChanges(s);
    });
}
