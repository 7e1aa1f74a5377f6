// Plain texts: what older formats store, mirroring and copies, the script
// lines, and what their drawing registers and reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/KapDoc.h"
#include "core/RPointBuffer.h"
#include "core/tests/DocArchiveSupport.h"
#include "dialogs/SeException.h"
#include "drawing/RText.h"
#include "platform/afx/ui/AfxDC.h"
#include "script/RScriptOut.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

namespace kv_rtexttest
{
// Makes its own document the current one for the length of a test. TearDown runs before the
// members are destroyed, so the pointer is cleared while the document still exists.
class TextTest : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&m_doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }
    CKapDoc m_doc;
};

TEST_F(TextTest, OlderFormatsReadWhatTheyStoredAndOldDrawingHeightsShrink)
{
    CRText text;
    text.strText = "Ridge";
    text.dHeight = 4.5;
    text.nVertAlign = CRText::VALIGN_BOTTOM;
    text.bPaperHeight = 0;
    text.nHorzAlign = CRText::ALIGN_RIGHT;
    text.vSetLayer(3);
    // What a text reads back per format. At 233 the vertical alignment and the kind of height come
    // back as the defaults 0 and 1, and 4.5 stays. At 237 both are read, and the height in drawing
    // units shrinks to two thirds, 4.5 / 1.5 = 3.0. From 240 on it is read as stored.
    struct Case
    {
        short nFormat;
        int nVertAlign, bPaperHeight;
        double dHeight;
    } const aCases[] = {
        {233, 0, 1, 4.5}, {237, 8, 0, 3.0}, {240, 8, 0, 4.5}, {589, 8, 0, 4.5},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        // Stored and loaded under the same format number, so that writing and reading have to
        // agree on which fields it has.
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { text.Serialize(ar); });
        CRText back;
        bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(back.strText, CString("Ridge"));
        EXPECT_EQ(back.nVertAlign, c.nVertAlign);
        EXPECT_EQ(back.bPaperHeight, c.bPaperHeight);
        EXPECT_DOUBLE_EQ(back.dHeight, c.dHeight);
        EXPECT_EQ(back.nHorzAlign, CRText::ALIGN_RIGHT);
        EXPECT_EQ(back.nGetLayer(), 3);
    }
    // In a format as old as 120 a text writes nothing at all, not even its layer.
    EXPECT_TRUE(aStoreInDoc(m_doc, 120, [&](CArchive& ar) { text.Serialize(ar); }).empty());
}

TEST_F(TextTest, MirroringSwapsTheSideOfTheAlignmentAndCopiesLeaveTheLayer)
{
    struct Case
    {
        int nAlign, nMirrored;
    } const aCases[] = {{CRText::ALIGN_LEFT, CRText::ALIGN_RIGHT},
                        {CRText::ALIGN_RIGHT, CRText::ALIGN_LEFT},
                        {CRText::ALIGN_CENTRE, CRText::ALIGN_CENTRE}};
    for (const Case& c : aCases)
    {
        CRText text;
        // The mirror line runs through the origin at 0 degrees, so (10, 5) goes to (10, -5). The
        // angle stays at 30; a text remains readable and only changes the side on which it is
        // attached. A centred one has no side to change.
        text.Pnt = CGPoint(10, 5);
        text.dAngle = 30.0;
        text.nHorzAlign = c.nAlign;
        text.vMirror(CGPoint(0, 0), 0.0);
        EXPECT_EQ(text.nHorzAlign, c.nMirrored);
        EXPECT_NEAR(text.Pnt.y, -5.0, 1e-9);
        EXPECT_DOUBLE_EQ(text.dAngle, 30.0);
    }
    // A point lying on the mirror line must stay where it is, here with a line at 45 degrees.
    CRText onAxis;
    onAxis.vMirror(CGPoint(0, 0), 45.0);
    EXPECT_DOUBLE_EQ(onAxis.Pnt.x, 0.0);

    CRText text;
    text.vSetLayer(5);
    text.strFont = "Courier New";
    text.vRotate(CGPoint(0, 0), 90.0);
    CRObAr aOld, aNew;
    // The copy belongs to the caller, so the unique_ptr deletes it. Font and angle come along,
    // while the layer starts again at 0 and not at the 5 of the source.
    std::unique_ptr<CRText> pCopy(static_cast<CRText*>(text.pDuplicate(m_doc, aOld, aNew)));
    EXPECT_EQ(pCopy->nGetLayer(), 0);
    EXPECT_EQ(pCopy->strFont, CString("Courier New"));
    EXPECT_DOUBLE_EQ(pCopy->dAngle, 90.0);
}

TEST_F(TextTest, ScriptLinesNameTheFontOnlyWhenItChanges)
{
    CRScriptOut out;
    // The writer is handed from text to text and carries the font named last. "ARIAL" counts as
    // the same face as "Arial", so the second text adds only its own line and no second font line.
    CRTextScriptWriter writer{out, CString()};
    CRText a;
    a.Pnt = CGPoint(1, 2);
    a.strText = "Eave";
    a.nHorzAlign = CRText::ALIGN_CENTRE;
    a.nVertAlign = CRText::VALIGN_BASELINE;
    a.vWriteScriptLine(writer);
    CRText b;
    b.strFont = "ARIAL";
    b.nHorzAlign = CRText::ALIGN_RIGHT;
    b.strText = "B";
    b.vWriteScriptLine(writer);
    EXPECT_EQ(out.strGetText(), CString("Font Arial\n"
                                        "TextEx 1.00,2.00,0,0,0,0,2,0.00,1,3.00,\"Eave\"\n"
                                        "TextEx 0.00,0.00,0,0,0,2,0,0.00,1,3.00,\"B\"\n"));
}

TEST_F(TextTest, DrawingRegistersEachLineAndTooSmallATextReportsItsBox)
{
    CKapView view;
    // MFC deletes a document when its last view is removed. This one is a member of the fixture,
    // so that must be off before RemoveView at the end.
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CRText text;
    text.strText = "one\r\ntwo";
    text.bPaperHeight = 0;
    text.dHeight = 100.0;
    {
        // The block ends this drawing context before the next one is set up on the same device
        // context and view.
        CRDrawContext context(&dc, &view, CRDrawContext::OUTPUT_SCREEN);
        text.vDraw(&dc, &context, 4, 0);
    }
    ASSERT_EQ(view.pointBuffer.nGetCount(), 2) << "one base line per line of text";
    EXPECT_EQ(view.pointBuffer.pGetRecord(0)->m_pObject, &text);
    // The text stands at y = 0 with a height of 100, so its second base line lies at -1.5 * 100 =
    // -150.
    EXPECT_NEAR(view.pointBuffer.pGetRecord(1)->m_pnt1.y, -150.0, 1e-6) << "the next line 1.5 heights lower";

    // Without a window the view shows no width: the text counts as small,
    // and the erase pass of the text layer collects its box.
    bool bReported = false;
    {
        CRDrawContext context(&dc, &view, CRDrawContext::OUTPUT_SCREEN);
        context.bSetTextPass(true);
        try
        {
            // In this pass the exception is the way the box is reported and not a failure; without
            // it the test would fail on bReported.
            text.vDraw(&dc, &context, 3, 0);
        }
        catch (const TextDrawingException&)
        {
            bReported = true;
        }
    }
    EXPECT_TRUE(bReported);

    // Emptied first, so that the count of 0 below speaks for the anchored text alone and not for
    // the lines drawn above.
    view.pointBuffer.vReset();
    CRText anchored(10, 10);
    anchored.strText = "screen";
    for (int nMode : {0, 1, 3})
    {
        CRDrawContext context(&dc, &view, CRDrawContext::OUTPUT_SCREEN);
        anchored.vDraw(&dc, &context, nMode, 0);
    }
    EXPECT_EQ(view.pointBuffer.nGetCount(), 0) << "a text anchored to the screen is drawn only in print forms";
    // The view is local and the document outlives it, so it has to be taken off the document's
    // list first.
    m_doc.RemoveView(&view);
}

// A text keeps what it measured between draws; each change of what the
// measuring depends on must measure anew, as a text never drawn would.
TEST_F(TextTest, ADrawnTextMeasuresAnewWhenItsTextItsFontOrTheDevicesScaleChanges)
{
    CKapView view;
    m_doc.m_bAutoDelete = FALSE;
    m_doc.AddView(&view);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // The widths of the base lines a plain draw registers, and the width of
    // the box the erase pass of the text layer reports (from the lines'
    // proportions in the device's font before the text's own).
    struct SMeasure
    {
        std::vector<double> aLineWidths;
        LONG nBoxWidth = 0;
        // Compares the widths exactly and without a tolerance: the same text measured twice in the
        // same state must give the very same numbers.
        bool operator==(const SMeasure& o) const { return aLineWidths == o.aLineWidths && nBoxWidth == o.nBoxWidth; }
    };
    // Draws the text twice, plainly for its base lines and then in the erase pass for its box. The
    // point buffer is emptied first so that only this text's lines are counted. If no box is
    // reported, the width stays 0.
    auto measure = [&](CRText& text) {
        SMeasure m;
        view.pointBuffer.vReset();
        {
            CRDrawContext context(&dc, &view, CRDrawContext::OUTPUT_SCREEN);
            text.vDraw(&dc, &context, 0, 0);
        }
        for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
            m.aLineWidths.push_back(view.pointBuffer.pGetRecord(i)->m_pnt2.x - view.pointBuffer.pGetRecord(i)->m_pnt1.x);
        CRDrawContext context(&dc, &view, CRDrawContext::OUTPUT_SCREEN);
        context.bSetTextPass(true);
        try
        {
            text.vDraw(&dc, &context, 3, 0);
        }
        catch (const TextDrawingException& e)
        {
            m.nBoxWidth = e.m_rcText.right - e.m_rcText.left;
        }
        return m;
    };
    // Builds a text that has never been drawn from the fields that matter here, set one by one;
    // copying the whole object could bring its kept measurements along. A further change that
    // touches another field needs that field here too.
    auto fresh = [](const CRText& text) {
        CRText copy;
        copy.strText = text.strText;
        copy.bPaperHeight = text.bPaperHeight;
        copy.dHeight = text.dHeight;
        copy.strFont = text.strFont;
        return copy;
    };
    CRText text;
    text.strText = "il\r\nl";
    text.bPaperHeight = 0;
    text.dHeight = 100.0;
    CFont fontBold;
    LOGFONT lfBold {};
    lfBold.lfHeight = -40;
    lfBold.lfWeight = FW_BOLD;
    ASSERT_TRUE(fontBold.CreateFontIndirect(&lfBold));
    // Filled by the change that selects the bold font, and needed at the end to put the old one
    // back.
    CFont* pOldFont = nullptr;
    const struct
    {
        const char* pszWhat;
        std::function<void()> change;
    } aChanges[] = {
        {"its text", [&] { text.strText = "WWWWWWWW\r\nWWWW WWWW WW"; }},
        {"its height, so its font", [&] { text.dHeight = 250.0; }},
        {"its face", [&] { text.strFont = "DejaVu Sans Mono"; }},
        {"the device's own font", [&] { pOldFont = dc.SelectObject(&fontBold); }},
        {"the device's scale", [&] {
             // The extents take effect only in this mapping mode, so it is set first. Two units
             // then cover five pixels, a scale of 2.5.
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(2, 2);
             dc.SetViewportExt(5, 5);
         }},
    };
    // The first draw gives the text something to keep; without it the first change would have
    // nothing outdated to show up.
    SMeasure before = measure(text);
    ASSERT_EQ(before.aLineWidths.size(), 2u);
    // The changes add up and their order matters: each is measured against the state the previous
    // one left, with the font and scale of the device staying in force.
    for (const auto& c : aChanges)
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_TRUE(measure(text) == before) << "unchanged, the text measures as before";
        c.change();
        CRText never = fresh(text);
        // Measured after the change and on the same device, so the new text meets the same
        // conditions as the old one.
        const SMeasure expected = measure(never);
        // Guards the test itself: if a change had no effect on the measurements, outdated ones
        // would pass unnoticed.
        ASSERT_FALSE(expected == before) << "the change shows in what a text measures";
        const SMeasure after = measure(text);
        EXPECT_EQ(after.aLineWidths, expected.aLineWidths);
        EXPECT_EQ(after.nBoxWidth, expected.nBoxWidth);
        before = after;
    }
    // A font may not be deleted while it is selected into a device context, and fontBold, declared
    // after dc, is destroyed before it.
    dc.SelectObject(pOldFont);
    m_doc.RemoveView(&view);
}
} // namespace kv_rtexttest
