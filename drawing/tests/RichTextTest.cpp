// Rich texts: what each file format stores, the styles and lines read back
// from the RTF, moving and copying, the conversions from and to plain texts,
// the script line, and what drawing shows, registers and reports.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/RPointBuffer.h"
#include "core/tests/DocArchiveSupport.h"
#include "dialogs/SeException.h"
#include "dialogs/TextVariables.h"
#include "drawing/RRichTables.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "floor/RCassette.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/WinGuid.h"
#include "script/RScriptOut.h"
#include "views/GMoveObject.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "views/tests/PlanViewTestSupport.h"

namespace kv_richtexttest
{
// Checks rich texts from storage to drawing. The RTF string is the source; parsing it through a
// hidden rich edit control fills the styles and the lines with their runs, and layout, plain text
// and drawing work from those. The first fixture needs a document but no window, the second a plan
// view for parsing and drawing. Drawing is judged by the records left in the view's point buffer,
// by the TextDrawingException that carries a box, or by pixels. This sample, two centred lines
// with the first weight on, serves both as stored content and as the expected result of converting
// a plain text.
const char* const kTwoLines = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                              "{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
                              "\\viewkind4\\uc1\\pard\\cf1\\qc\\b\\f0\\fs34 A\\par\r\nB\\cf0\\b0\\par\r\n}";

// For what works without a window: storing, moving, converting and scripting. The document is a
// member, so TearDown withdraws the forced pointer while the document still exists.
class RichTextStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }
    CKapDoc m_doc;
};

TEST_F(RichTextStoreTest, EachFormatReadsWhatItStored)
{
    // The fields compared below get values other than a fresh text's, so a field that was not read
    // cannot pass for one that was.
    RichText text;
    text.m_strRtf = kTwoLines;
    text.m_ptAnchor = CGPoint(10, 20);
    text.m_dHeight = 2.5;
    text.m_dAngle = 30.0;
    text.m_nVertAlign = RichText::VALIGN_BOTTOM;
    text.m_bPaperHeight = 0;
    text.m_dScaleRef = 0.02;
    text.m_dSizeFactor = 0.05;
    text.vSetLayer(4);
    text.vSetViewMask(7);
    text.m_bLockedText = 1;
    text.m_nTableKind = 17;
    text.m_bHasVariables = 1;
    text.m_bScreenAnchored = 1;
    text.m_nScreenX = 55;
    // A flag says whether the format carries that field; if not, the value of the freshly made
    // text must remain. Scale comes with 472, the layer with 474, the lock with 475, the table
    // kind with 513 and the variables flag with 551. The view mask is not a simple threshold: 474
    // has it, 475 and 476 do not, 477 has it again.
    struct Case
    {
        short nFormat;
        bool bScale, bLayer, bMask, bLocked, bKind, bVariables;
    } const aCases[] = {
        {469, false, false, false, false, false, false}, {471, false, false, false, false, false, false},
        {472, true, false, false, false, false, false},  {474, true, true, true, false, false, false},
        {475, true, true, false, true, false, false},    {476, true, true, false, true, false, false},
        {477, true, true, true, true, false, false},     {512, true, true, true, true, false, false},
        {513, true, true, true, true, true, false},      {551, true, true, true, true, true, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { text.Serialize(ar); });
        RichText back;
        // A value that neither the stored text nor a format supplies. If 0.5 is still there after
        // loading, the field was left alone.
        back.m_dScaleRef = 0.5;
        bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(back.m_strRtf, CString(kTwoLines));
        EXPECT_DOUBLE_EQ(back.m_ptAnchor.y, 20.0);
        EXPECT_DOUBLE_EQ(back.m_dAngle, 30.0);
        EXPECT_EQ(back.m_nVertAlign, RichText::VALIGN_BOTTOM);
        EXPECT_EQ(back.m_bPaperHeight, 0);
        EXPECT_EQ(back.m_bScreenAnchored, 1);
        EXPECT_EQ(back.m_nScreenX, 0) << "the device position is not stored";
        EXPECT_DOUBLE_EQ(back.m_dScaleRef, c.bScale ? 0.02 : 0.5);
        EXPECT_DOUBLE_EQ(back.m_dSizeFactor, c.bScale ? 0.05 : 1.0);
        EXPECT_EQ(back.nGetLayer(), c.bLayer ? 4 : 0);
        EXPECT_EQ(back.nGetViewMask(), c.bMask ? 7 : 3);
        EXPECT_EQ(back.m_bLockedText, c.bLocked ? 1 : 0);
        EXPECT_EQ(back.m_nTableKind, c.bKind ? 17 : 0);
        EXPECT_EQ(back.m_bHasVariables, c.bVariables ? 1 : 0);
        // The styles and lines are derived from the RTF, so the file does not carry them.
        EXPECT_TRUE(back.m_aLines.empty()) << "lines are rebuilt when needed";
    }
    // Below the first format with rich texts nothing at all is written.
    EXPECT_TRUE(aStoreInDoc(m_doc, 468, [&](CArchive& ar) { text.Serialize(ar); }).empty());
}

TEST_F(RichTextStoreTest, MirroringMovesTheAnchorOnlyAndTurningAddsTheAngle)
{
    RichText text;
    text.m_ptAnchor = CGPoint(10, 5);
    text.m_dAngle = 30.0;
    // Mirrored in the horizontal axis, (10, 5) goes to (10, -5). The angle stays, so the text
    // remains readable.
    text.vMirror(CGPoint(0, 0), 0.0);
    EXPECT_NEAR(text.m_ptAnchor.x, 10.0, 1e-9);
    EXPECT_NEAR(text.m_ptAnchor.y, -5.0, 1e-9);
    EXPECT_DOUBLE_EQ(text.m_dAngle, 30.0);
    // A quarter turn anticlockwise takes (10, -5) to (5, 10), and 30 + 90 gives 120 degrees.
    text.vRotate(CGPoint(0, 0), 90.0);
    EXPECT_DOUBLE_EQ(text.m_dAngle, 120.0);
    EXPECT_NEAR(text.m_ptAnchor.x, 5.0, 1e-9);

    // Put in by hand, without parsing, to show that a duplicate takes over the derived styles
    // along with the stored fields.
    text.m_aStyles.push_back(RichTextStyle{"Arial", 1, 0, 0, 0, 340.0});
    text.vSetLayer(6);
    CRObAr aOld, aNew;
    // The duplicate belongs to the caller.
    std::unique_ptr<RichText> pCopy(static_cast<RichText*>(text.pDuplicate(m_doc, aOld, aNew)));
    EXPECT_EQ(pCopy->nGetLayer(), 6);
    ASSERT_EQ(pCopy->m_aStyles.size(), 1u);
    EXPECT_EQ(pCopy->m_aStyles[0].strFace, CString("Arial"));
}

TEST_F(RichTextStoreTest, APlainTextBecomesTheRtfOlderVersionsWrote)
{
    CRText plain;
    plain.strText = "A\r\nB";
    plain.nWeight = 1;
    plain.nHorzAlign = CRText::ALIGN_CENTRE;
    plain.nVertAlign = CRText::VALIGN_BASELINE;
    plain.dHeight = 3.5;
    plain.Pnt = CGPoint(1, 2);
    RichText text;
    text.vSetFromText(plain);
    // The size in the RTF is \fs34 whatever the plain text's height; the real height, 3.5, goes
    // into m_dHeight. The baseline anchor has no counterpart here and becomes the bottom one.
    EXPECT_EQ(text.m_strRtf, CString(kTwoLines));
    EXPECT_EQ(text.m_nVertAlign, RichText::VALIGN_BOTTOM);
    EXPECT_DOUBLE_EQ(text.m_dHeight, 3.5);
    EXPECT_EQ(text.m_bHasVariables, 0);

    // Backslash and braces are RTF syntax and must be escaped. The break at the end is kept as an
    // empty last paragraph, so there are two \par.
    plain.strText = "C:\\tmp{1}\r\n";
    plain.nWeight = 0;
    plain.nHorzAlign = CRText::ALIGN_LEFT;
    plain.bUnderline = 1;
    text.vSetFromText(plain);
    EXPECT_NE(text.m_strRtf.Find("\\ul\\f0\\fs34 C:\\\\tmp\\{1\\}\\par\r\n\\cf0\\ulnone\\par\r\n}"), -1);

    // A placeholder in the text is enough to set the variables flag, which the first conversion
    // left at 0.
    plain.strText = "Job $$JOBNUMBER$$";
    text.vSetFromText(plain);
    EXPECT_EQ(text.m_bHasVariables, 1);
    EXPECT_EQ(RichText::strDefaultRtf("x"), CString("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\fnil"
                                                    "\\fcharset2 Arial;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
                                                    "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs34 x\\cf0\\par\r\n}"));
}

TEST_F(RichTextStoreTest, TheScriptLineWritesTheVerticalAnchorAsZeroSixOrEight)
{
    RichText text;
    text.m_strRtf = "{\\rtf1 x}";
    text.m_ptAnchor = CGPoint(1.5, 2);
    // 0, 6 and 8 are written as they are; 24, which has no code of its own, comes out as 8.
    for (auto [nVert, pszCode] : {std::pair{0, "0"}, {6, "6"}, {8, "8"}, {24, "8"}})
    {
        text.m_nVertAlign = nVert;
        CRScriptOut out;
        text.vWriteRichTextEx(out);
        EXPECT_EQ(out.strGetText(),
                  CString("RichTextEx 1.50,2.00,") + pszCode + ",0.00,1,0.00,1.00,1.00, \"{\\rtf1 x}\"\n");
    }
}

TEST_F(RichTextStoreTest, AskedVariablesNeedTheFlag)
{
    RichText text;
    text.m_strRtf = "$$CALLOFF$$ $$TEXT1$$";
    CStringArray aAsked;
    // An old entry, to show that the list is emptied even when the answer is no.
    aAsked.Add("old");
    EXPECT_FALSE(text.bGetAskedVariables(aAsked));
    EXPECT_EQ(aAsked.GetSize(), 0);
    // The RTF is unchanged, so the flag alone decides whether it is searched for placeholders.
    text.m_bHasVariables = 1;
    EXPECT_TRUE(text.bGetAskedVariables(aAsked));
    ASSERT_EQ(aAsked.GetSize(), 2);
    // TEXT1 comes first although CALLOFF stands first in the text: the result does not follow the
    // order of the RTF.
    EXPECT_EQ(aAsked[0], CString("$$TEXT1$$"));
}

// Reading needs a window for the hidden control: the tests run on a plan window.
struct CRichTextTestApp
{
    CWinApp app{"RichTextTest"};
};

// As the first base, the application is built before the plan window and outlives it.
class RichTextViewTest : private CRichTextTestApp, public PlanViewTest
{
protected:
    // Call it again after changing the RTF or the height: the styles and lines are those of the
    // last reading.
    void vRead(RichText& text) { text.vParseThroughControl(m_pView, nullptr); }
};

TEST_F(RichTextViewTest, AFaceChangeStartsARunAndTheTableComparesWithItsLastStyleOnly)
{
    RichText text;
    // Three pieces, "ab" in Arial, "c" in Courier New and "d" with byte 0x80 in Arial again, on
    // two right-aligned lines.
    text.m_strRtf = "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier New;}}\\pard\\qr\\f0\\fs20 ab\\f1 c\\par"
                    "\\f0 d\\'80\\par}";
    vRead(text);
    ASSERT_EQ(text.m_aLines.size(), 2u);
    const RichTextLine& first = text.m_aLines[0];
    EXPECT_EQ(first.nAlign, 2);
    ASSERT_EQ(first.aRuns.size(), 2u);
    EXPECT_EQ(first.aRuns[0].strText, CString("ab"));
    EXPECT_EQ(first.aRuns[1].strText, CString("c"));
    // A style is appended whenever it differs from the last one, so returning to Arial gives a
    // third entry equal to the first. Equal entries are normal in this table; code must not take
    // styles to be unique.
    ASSERT_GE(text.m_aStyles.size(), 3u);
    EXPECT_EQ(text.m_aStyles[1].strFace, CString("Courier New"));
    EXPECT_EQ(text.m_aStyles[2], text.m_aStyles[0]) << "back to the first face appends an equal style";
    // \fs20 is 20 half points, which are 200 twips.
    EXPECT_DOUBLE_EQ(text.m_aStyles[0].dSize, 200.0);
    EXPECT_EQ(text.m_aLines[1].aRuns.back().strText, CString("d\x80"));
    EXPECT_EQ(text.strGetPlainText(), CString("abc\r\nd\x80"));

    // Setting the height does not touch the styles already read, hence the second reading.
    text.m_dHeight = 4.0;
    vRead(text);
    EXPECT_DOUBLE_EQ(text.m_aStyles[0].dSize, 4.0) << "a fixed size replaces the RTF's";
}

TEST_F(RichTextViewTest, PlainTextsGoThereAndBackWithAlignmentStyleAndEscapes)
{
    CRText plain;
    // Contains all three characters that need escaping, and a line break; each must come back
    // unchanged.
    plain.strText = "C:\\tmp{1}\r\nx";
    plain.nHorzAlign = CRText::ALIGN_CENTRE;
    plain.strFont = "Times New Roman";
    plain.PrintColor.vSet(RGB(200, 0, 0));
    plain.dHeight = 2.0;
    RichText text;
    text.vSetFromText(plain);
    vRead(text);
    // pAsText makes a new object that the caller has to delete.
    std::unique_ptr<CRText> pBack(text.pAsText());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->strText, plain.strText);
    EXPECT_EQ(pBack->nHorzAlign, CRText::ALIGN_CENTRE);
    EXPECT_EQ(pBack->strFont, CString("Times New Roman"));
    EXPECT_EQ(pBack->PrintColor.crGet(), RGB(200, 0, 0));
    EXPECT_DOUBLE_EQ(pBack->dHeight, 2.0);

    RichText bold;
    bold.m_strRtf = "{\\rtf1{\\fonttbl{\\f0\\fnil Times New Roman;}{\\f1\\fnil Arial;}}{\\colortbl ;\\red255\\green0"
                    "\\blue0;}\\pard\\cf1\\b\\f0\\fs30 Bold\\cf0\\b0\\f1 plain\\par}";
    // The RTF has a bold red piece and a plain black one. The new text takes the format of the
    // first for both of its lines, and it is read at once, without a call to vRead.
    bold.vSetText("new\r\ntext");
    ASSERT_EQ(bold.m_aLines.size(), 2u);
    for (const RichTextStyle& style : bold.m_aStyles)
    {
        EXPECT_EQ(style.strFace, CString("Times New Roman"));
        EXPECT_EQ(style.bBold, 1);
        EXPECT_EQ(style.crColour, RGB(255, 0, 0));
    }
    EXPECT_EQ(bold.strGetPlainText(), CString("new\r\ntext"));

    // With no RTF there is no format to take over, so the default one is used.
    RichText empty;
    empty.vSetText("fresh");
    EXPECT_EQ(empty.m_strRtf, RichText::strDefaultRtf("fresh"));
    EXPECT_EQ(empty.strGetPlainText(), CString("fresh"));
}

TEST_F(RichTextViewTest, TheBoxLiesByAlignmentAndVerticalAnchorAndAnEmptyTextIsItsAnchor)
{
    CClientDC dc(m_pView);
    const CRViewTransform& t = *m_pView->pCurTransform;
    // Without lines there is nothing to measure: the box shrinks to the anchor, with no width.
    RichText empty;
    empty.m_ptAnchor = CGPoint(7, 8);
    const CGRect rcEmpty = empty.GetTextBoundRect(&dc, t);
    EXPECT_DOUBLE_EQ(rcEmpty.left, 7.0);
    EXPECT_DOUBLE_EQ(rcEmpty.right, 7.0);
    EXPECT_DOUBLE_EQ(rcEmpty.top, 8.0);

    RichText text;
    // Right-aligned and anchored at the bottom, with the anchor at the origin, so the signs of the
    // edges tell where the box lies. World y runs upwards: top is greater than bottom.
    text.m_strRtf = "{\\rtf1\\pard\\qr\\fs40 Right\\par}";
    text.m_nVertAlign = RichText::VALIGN_BOTTOM;
    vRead(text);
    const CGRect rc = text.GetTextBoundRect(&dc, t);
    EXPECT_LT(rc.left, 0.0);
    EXPECT_NEAR(rc.right, 0.0, 1e-9);
    EXPECT_NEAR(rc.bottom, 0.0, 1e-9);
    EXPECT_GT(rc.top, 0.0) << "the box lies left of and above the anchor";
    double H = 0, L = 0, R = 0;
    // The layout's height and the bounding box come from the same measurement and must agree.
    text.vLayout(&dc, t, H, L, R);
    EXPECT_NEAR(H, rc.top - rc.bottom, 1e-9);
}

TEST_F(RichTextViewTest, SmallTextsAreStrokesOnScreenButTextInPrintFormsAndScreenAnchorsOnlyPrint)
{
    CClientDC dc(m_pView);
    RichText text;
    text.m_strRtf = "{\\rtf1\\fs2 tiny\\par}";
    text.m_bPaperHeight = 0;
    vRead(text);
    // Draws once and returns how many records the drawing left in the view's point buffer. The
    // buffer is reset first so that counts of earlier calls do not add up; bThrown tells whether
    // the text was handed over as an exception.
    auto nDrawn = [&](int nMode, bool bTextPass, bool& bThrown) {
        m_pView->pointBuffer.vReset();
        CRDrawContext context(&dc, m_pView, CRDrawContext::OUTPUT_SCREEN);
        context.bSetTextPass(bTextPass);
        bThrown = false;
        try
        {
            text.vDraw(&dc, &context, nMode, 0);
        }
        catch (const TextDrawingException&)
        {
            bThrown = true;
        }
        return m_pView->pointBuffer.nGetCount();
    };
    // 20 twips drawn as world height 30 at the view's default scale are a
    // few pixels high: too small to read.
    bool bThrown = false;
    EXPECT_EQ(nDrawn(0, false, bThrown), 1) << "only the pick box registers";
    EXPECT_FALSE(bThrown);
    // Mode 3 with the text pass on throws the box instead of drawing, so code that draws here
    // needs the catch. Mode 2, tried next, does not throw even for a text this small.
    nDrawn(3, true, bThrown);
    EXPECT_TRUE(bThrown) << "the erase pass of the text layer collects the box";
    nDrawn(2, true, bThrown);
    EXPECT_FALSE(bThrown);

    // A text anchored to the screen leaves no record in modes 0, 1 and 3; only mode 2 registers
    // it.
    text.m_bScreenAnchored = 1;
    for (int nMode : {0, 1, 3})
        EXPECT_EQ(nDrawn(nMode, false, bThrown), 0) << nMode;
    EXPECT_EQ(nDrawn(2, false, bThrown), 1);
}

// Outside the selected and erase passes the frame is drawn only while the
// main window clears a selection's highlight: white, and not in print forms.
TEST_F(RichTextViewTest, TheFrameOfOtherPassesIsDrawnOnlyWhileAHighlightIsCleared)
{
    CClientDC dc(m_pView);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 700, 500));
    // Kept to be selected back at the end: a bitmap must not be deleted while it is still selected
    // into a device context.
    CBitmap* pOld = mem.SelectObject(&bitmap);
    RichText text;
    text.m_strRtf = "{\\rtf1\\fs600 Ridge\\par}";
    text.m_bPaperHeight = 0;
    // Taken from a device point, so the text falls inside the 700 x 500 bitmap whatever the view's
    // transform is.
    text.m_ptAnchor = m_pView->pCurTransform->ptToWorld(200, 200);
    vRead(text);
    // On a grey ground the black text leaves no white: white is the frame.
    auto nWhite = [&](int nMode) {
        mem.FillSolidRect(0, 0, 700, 500, RGB(128, 128, 128));
        CRDrawContext context(&mem, m_pView, CRDrawContext::OUTPUT_SCREEN);
        text.vDraw(&mem, &context, nMode, 0);
        int n = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 700; ++x)
                n += mem.GetPixel(x, y) == RGB(255, 255, 255) ? 1 : 0;
        return n;
    };
    const struct
    {
        const char* pszName;
        int nMode;
        int bClearing;
        bool bWhiteFrame;
    } aCases[] = {
        {"a plain pass", 0, 0, false},
        {"a plain pass clearing a highlight", 0, 1, true},
        {"a print form clearing a highlight", 2, 1, false},
        {"the selected pass: a black frame", 1, 1, false},
        {"the erase pass: a white dashed frame", 3, 0, true},
    };
    // The plain pass adds to the first sum and the other modes to the second, but a case counts
    // only if a white frame is expected. So the clearing pass is compared with the erase pass, and
    // a dashed line must leave fewer white pixels than a solid one.
    int nSolid = 0, nDashed = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The flag sits on the main window and not in the draw context, so it has to be set before
        // drawing.
        m_pMain->m_bEraseDraw = c.bClearing;
        const int n = nWhite(c.nMode);
        EXPECT_EQ(n > 0, c.bWhiteFrame) << n;
        (c.nMode == 0 ? nSolid : nDashed) += c.bWhiteFrame ? n : 0;
    }
    EXPECT_GT(nSolid, nDashed) << "the cleared highlight's frame is solid, the erase pass's dashed";
    mem.SelectObject(pOld);
    m_pMain->m_bEraseDraw = 0;
}

// The erase pass's box of a text too small to read starts at the anchor
// itself (neither the alignment's left edge nor the vertical offset), runs
// the measured width along the text and its height downwards, in whole
// world units cut toward zero.
TEST_F(RichTextViewTest, TheBoxOfAnIllegibleTextStartsAtItsAnchorAndRunsAlongItsAngle)
{
    CClientDC dc(m_pView);
    const CRViewTransform& t = *m_pView->pCurTransform;
    struct Case
    {
        const char* pszName;
        double dAngle;
        int nVertAlign;
    } const aCases[] = {
        {"along x, top anchor", 0.0, 0},
        {"along x, bottom anchor", 0.0, RichText::VALIGN_BOTTOM},
        {"upright", 90.0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        RichText text;
        text.m_strRtf = "{\\rtf1\\qr\\fs2 tiny\\par}";
        text.m_bPaperHeight = 0;
        // Fractions above one half, so cutting (1000, 2000) can be told from rounding (1001,
        // 2001).
        text.m_ptAnchor = CGPoint(1000.7, 2000.6);
        text.m_dAngle = c.dAngle;
        text.m_nVertAlign = c.nVertAlign;
        vRead(text);
        double H = 0, L = 0, R = 0;
        text.vLayout(&dc, t, H, L, R);
        // With a height below one unit the cut edges could coincide and the checks would say
        // little.
        ASSERT_GT(H, 1.0);
        RECT rc {};
        bool bThrown = false;
        {
            CRDrawContext context(&dc, m_pView, CRDrawContext::OUTPUT_SCREEN);
            // The box is thrown in the text pass, so the pass has to be switched on before
            // drawing.
            context.bSetTextPass(true);
            try
            {
                text.vDraw(&dc, &context, 3, 0);
            }
            catch (const TextDrawingException& e)
            {
                bThrown = true;
                // Copied out, because the exception is gone when the handler ends.
                rc = e.m_rcText;
                EXPECT_EQ(e.m_nSource, 0);
            }
        }
        ASSERT_TRUE(bThrown);
        // In the level cases the world anchor is the rectangle's bottom: the height runs towards
        // smaller y, so top is 2000.6 - H cut to a whole number. The bottom-anchored case must
        // give the same box as the top-anchored one.
        if (c.dAngle == 0.0)
        {
            EXPECT_EQ(rc.left, 1000) << "the anchor, not the right-aligned line's left edge";
            EXPECT_GT(rc.right, rc.left);
            EXPECT_EQ(rc.bottom, 2000) << "no vertical offset";
            EXPECT_EQ(rc.top, LONG(2000.6 - H));
        }
        else
        {
            // Turned by 90 degrees, the width runs to larger y and the height to larger x, so
            // right is 1000.7 + H cut to a whole number.
            EXPECT_EQ(rc.top, 2000) << "the width runs upwards from the anchor";
            EXPECT_GT(rc.bottom, rc.top);
            EXPECT_EQ(rc.left, 1000);
            EXPECT_EQ(rc.right, LONG(1000.7 + H));
        }
    }
}

// The pick box goes into the view's point buffer as the box's diagonal, type
// 37, in the plain and print passes only; a context drawing on behalf of
// another object names that object.
TEST_F(RichTextViewTest, ThePickBoxIsTheBoxDiagonalRegisteredOutsideTheEraseAndSpecialPasses)
{
    CClientDC dc(m_pView);
    RichText text;
    text.m_strRtf = "{\\rtf1\\qc\\fs600 Ridge\\par}";
    text.m_bPaperHeight = 0;
    text.m_ptAnchor = CGPoint(1000, 2000);
    text.m_dAngle = 90.0;
    text.m_nVertAlign = RichText::VALIGN_BOTTOM;
    vRead(text);
    double H = 0, L = 0, R = 0;
    text.vLayout(&dc, *m_pView->pCurTransform, H, L, R);
    ASSERT_GT(H, 1.0);
    // Along the text (upwards) by L, across it (to the left) by the offset.
    const CGPoint p0(1000 - text.dGetVertOffset(H), 2000 + L);
    const CGPoint p1(p0.x + H, p0.y + R - L);
    RichText substitute;
    const struct
    {
        const char* pszName;
        int nMode;
        bool bOnBehalf;
        bool bRegistered;
    } aCases[] = {
        {"plain pass", 0, false, true},
        {"print form", 2, false, true},
        {"drawn on behalf of another", 0, true, true},
        {"erase pass", 3, false, false},
        {"special pass", 100, false, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The test looks for exactly one record, so those of the case before have to go.
        m_pView->pointBuffer.vReset();
        {
            CRDrawContext context(&dc, m_pView, CRDrawContext::OUTPUT_SCREEN);
            if (c.bOnBehalf)
            {
                // The substitute is named first and the tagging locked after that, so the record
                // keeps naming it although the text draws itself.
                context.pSetObject(&substitute, 0);
                context.bLockTagging(true);
            }
            try
            {
                text.vDraw(&dc, &context, c.nMode, 0);
            }
            catch (const TextDrawingException&)
            {
            }
        }
        // Without a record there is nothing to fetch, so the corner checks are skipped.
        if (!c.bRegistered)
        {
            EXPECT_EQ(m_pView->pointBuffer.nGetCount(), 0);
            continue;
        }
        ASSERT_EQ(m_pView->pointBuffer.nGetCount(), 1);
        const CRPointRecord& record = *m_pView->pointBuffer.pGetRecord(0);
        EXPECT_EQ(record.m_nDrawType, 37);
        // Picking goes by this pointer, so it decides which object a click on the box selects.
        EXPECT_EQ(record.m_pObject, c.bOnBehalf ? static_cast<CRObject*>(&substitute) : &text);
        EXPECT_NEAR(record.m_pnt1.x, p0.x, 1e-6);
        EXPECT_NEAR(record.m_pnt1.y, p0.y, 1e-6);
        EXPECT_NEAR(record.m_pnt2.x, p1.x, 1e-6);
        EXPECT_NEAR(record.m_pnt2.y, p1.y, 1e-6);
    }
}

TEST_F(RichTextViewTest, PlaceholdersAreReplacedOnlyInTheDrawnCopy)
{
    // The entry at index 4 supplies the job number, so the array needs at least five places.
    m_pDoc->m_asString.SetSize(5);
    m_pDoc->m_asString[4] = "J-77";
    RichText text;
    text.m_strRtf = "{\\rtf1\\fs200 No $$JOBNUMBER$$\\par}";
    text.m_bHasVariables = 1;
    CClientDC dc(m_pView);
    m_pView->pointBuffer.vReset();
    {
        CRDrawContext context(&dc, m_pView, CRDrawContext::OUTPUT_SCREEN);
        text.vDraw(&dc, &context, 2, 0);
    }
    EXPECT_EQ(text.m_strRtf, CString("{\\rtf1\\fs200 No $$JOBNUMBER$$\\par}"));
    // The drawing read a copy. Had it read the text itself, the replaced words could end up in
    // what is stored.
    EXPECT_TRUE(text.m_aLines.empty()) << "the text itself stays unread";
    ASSERT_EQ(m_pView->pointBuffer.nGetCount(), 1);
    EXPECT_EQ(m_pView->pointBuffer.pGetRecord(0)->m_pObject, &text) << "the pick box names the text, not its copy";

    // Replaces and parses by hand to show the words that a reader gets. The order matters: the
    // lines are made from the RTF as it is when parsed.
    RichText copy(text);
    copy.m_strRtf = strReplaceTextVariables(m_pDoc, text.m_strRtf);
    copy.vParseThroughControl(m_pView, nullptr);
    EXPECT_EQ(copy.strGetPlainText(), CString("No J-77"));
}
// The text is on the stack while the document keeps its address, so it has to be removed from the
// document before the test ends.
TEST_F(RichTextViewTest, AddedTextsJoinTheDocumentAndADragMovesTheAnchorUntilRestored)
{
    ASSERT_EQ(pGetActiveKapView(), m_pView);
    RichText text;
    text.m_ptAnchor = CGPoint(1, 1);
    text.vAdd(m_pDoc);
    ASSERT_EQ(m_pDoc->pGetRichTextAr()->GetSize(), 1);
    EXPECT_EQ(m_pDoc->pGetRichTextAr()->GetAt(0), &text);
    {
        std::unique_ptr<CGMoveObject> pMove(text.pNewMoveObject(CGPoint(1, 1)));
        // The point is a displacement and not a target: 1 + 10 = 11 and 1 + 20 = 21. The text
        // itself is moved, which is why a cancelled drag must call vRestore.
        pMove->vDraw(CGPoint(10, 20));
        EXPECT_DOUBLE_EQ(text.m_ptAnchor.x, 11.0);
        EXPECT_DOUBLE_EQ(text.m_ptAnchor.y, 21.0);
        pMove->vRestore();
        EXPECT_DOUBLE_EQ(text.m_ptAnchor.x, 1.0);
        // A rich text has no automatic place: a reset puts it back too.
        pMove->vDraw(CGPoint(30, 40));
        pMove->vReset();
        EXPECT_DOUBLE_EQ(text.m_ptAnchor.x, 1.0);
        EXPECT_DOUBLE_EQ(text.m_ptAnchor.y, 1.0);
    }
    // The copy is placed at the given point, not shifted by it. The document's array holds the
    // same pointer, so the copy is removed there before unique_ptr deletes it.
    std::unique_ptr<RichText> pCopy(text.pCopyAndAdd(CGPoint(5, 6)));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_DOUBLE_EQ(pCopy->m_ptAnchor.x, 5.0);
    EXPECT_EQ(m_pDoc->pGetRichTextAr()->GetSize(), 2);
    pCopy->vRemove(m_pDoc);
    text.vRemove(m_pDoc);
    EXPECT_EQ(m_pDoc->pGetRichTextAr()->GetSize(), 0);
}
TEST_F(RichTextViewTest, AnInventorySheetsLabelBecomesTheWholeText)
{
    CRDeckingInventory* pInventory = pGetDeckingInventory();
    // The inventory is shared, so it is cleared here and again at the end, leaving nothing to
    // later tests.
    pInventory->vClear();
    const char* pszSheet = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
    const char* pszFlat = "{6B29FC40-CA47-1067-B31D-00DD010662DB}";
    pInventory->nInsert(0, pNewInventoryItem(pszSheet, "Chipboard", 600.0, 2400.0, 22.0, true, 0));
    // A sheet without a thickness is no valid item.
    pInventory->nInsert(0, pNewInventoryItem(pszFlat, "Paper", 600.0, 2400.0, 0.0, true, 0));
    GUID sheet {}, flat {}, unknown {};
    ASSERT_TRUE(bStringToGuid(pszSheet, sheet));
    ASSERT_TRUE(bStringToGuid(pszFlat, flat));
    ASSERT_TRUE(bStringToGuid("{6B29FC40-CA47-1067-B31D-00DD010662DC}", unknown));
    const CRInventoryItem* pItem = nullptr;
    // The expected label is taken from the item itself, so the test does not depend on how a label
    // is worded.
    ASSERT_TRUE(pInventory->bFindItem(0, sheet, &pItem));
    const CString strLabel = strGetInventoryItemLabel(pItem);
    ASSERT_FALSE(strLabel.IsEmpty());

    struct Case
    {
        const char* pszName;
        GUID id;
        bool bReplaced;
    };
    const Case cases[] = {
        {"the sheet's label", sheet, true},
        {"an item that is not valid", flat, false},
        {"an id the inventory does not hold", unknown, false},
    };
    for (const Case& c : cases)
    {
        RichText text;
        text.m_strRtf = "{\\rtf1 Before\\par}";
        text.vParseThroughControl(m_pView, nullptr);
        // Not zero, so that the reset which comes with an inserted label can be seen; a refused id
        // must leave the 5.0 in place.
        text.m_dHeight = 5.0;
        text.vInsertInventoryText(c.id);
        // Compares two truths: the label must be shown exactly when the case says so, which covers
        // acceptance and refusal in one line.
        EXPECT_EQ(text.strGetPlainText() == strLabel, c.bReplaced) << c.pszName << ": " << LPCTSTR(text.strGetPlainText());
        EXPECT_EQ(text.m_dHeight == 0.0, c.bReplaced) << c.pszName;
        if (!c.bReplaced)
            EXPECT_EQ(text.m_strRtf, CString("{\\rtf1 Before\\par}")) << c.pszName;
    }
    pInventory->vClear();
}

TEST_F(RichTextViewTest, ACassetteWithoutDeckingCountsNoComponents)
{
    // The line is a string-table text.
    vUseResourceLibrary();
    // A cassette has no decking boundary to begin with. The summary still gives a line with 0,
    // while the lists below have nothing to work on.
    CRCassette cassette;
    ASSERT_EQ(cassette.pGetDeckingBoundary(), nullptr);
    RichText text;
    text.m_strRtf = "{\\rtf1 Before\\par}";
    text.vParseThroughControl(m_pView, nullptr);
    text.m_dHeight = 5.0;
    text.vFillForCassette(&cassette, RICH_TABLE_DECKING_SUMMARY);
    CString strShown = text.strGetPlainText();
    // The table row ends in a line break, which is not part of the comparison.
    strShown.TrimRight();
    EXPECT_EQ(strShown, "Number of decking components: 0");
    EXPECT_EQ(text.m_dHeight, 0.0);
    // The lists of the decking itself need the decking.
    for (int nKind : {RICH_TABLE_DECKING_DETAILED, RICH_TABLE_DECKING_CUTTING, RICH_TABLE_DECKING_ANCILLARY})
    {
        const CString strBefore = text.m_strRtf;
        text.vFillForCassette(&cassette, nKind);
        EXPECT_EQ(text.m_strRtf, strBefore) << nKind;
    }
}
} // namespace kv_richtexttest
