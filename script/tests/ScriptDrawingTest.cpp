/*
 * Runs short drawing scripts and checks the lines, arcs, texts, rectangles, layers and groups they
 * leave behind. Words such as LINETYPE, COLOR, FONT and LAYER make no object themselves; they
 * change a state that the drawing words after them pick up, so the order of script lines matters.
 * New objects collect in the fixture's m_aTarget, which a test empties with vDeleteTarget before a
 * second script when it counts or indexes from zero again. Many scripts also carry lines with too
 * few or too many items, and the expected counts show which of them make nothing.
 */
#include "script/tests/ScriptTestSupport.h"

#include "core/RArc.h"
#include "core/RCircle.h"
#include "drawing/REllipse.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "drawing/RRectangle.h"
#include "drawing/RRichText.h"
#include "script/RScriptOut.h"
#include "drawing/RUserLineType.h"
#include "project/RCommon.h"
#include "project/RLayers.h"

#include <gtest/gtest.h>

#include <algorithm>

class ScriptDrawingTest : public ScriptTestBase
{
};

TEST_F(ScriptDrawingTest, LineTypesAndWeights)
{
    // The second item of LINETYPE is a code, not the stored thickness: 2 gives 4, 3 gives 2 and 4
    // gives 5. The codes 1, 0, 5 and -1 all give 1.
    struct Case
    {
        const char* pszLine;
        short nType;
        short nThickness;
    } cases[] = {
        {"LINETYPE 3,2", 3, 4}, {"LINETYPE 3,3,9", 3, 2}, {"LINETYPE 2,4,1,1", 2, 5},
        {"LINETYPE 1,1", 1, 1}, {"LINETYPE 1,0", 1, 1},   {"LINETYPE 1,5", 1, 1}, {"LINETYPE 1,-1", 1, 1},
    };
    for (const Case& c : cases)
    {
        // Without this, pNth(0) would keep returning the line of the first case.
        vDeleteTarget();
        vRun(std::string(c.pszLine) + "\nLINE 0,0,1,0\n");
        ASSERT_EQ(m_aTarget.GetSize(), 1) << c.pszLine;
        EXPECT_EQ(pNth<CRLine>(0)->m_nLineType, c.nType) << c.pszLine;
        EXPECT_EQ(pNth<CRLine>(0)->m_nThickness, c.nThickness) << c.pszLine;
    }
    // Without a LINETYPE the line keeps the project's style.
    vDeleteTarget();
    vRun("LINE 0,0,1,0\n");
    const CRLine defaults(CGPoint(0, 0), CGPoint(1, 0));
    EXPECT_EQ(pNth<CRLine>(0)->m_nLineType, defaults.m_nLineType);

    CRLineTypeAr* pTypes = m_pDoc->pGetLineTypeAr();
    ASSERT_NE(pTypes, nullptr);
    const INT_PTR nBefore = pTypes->GetSize();
    vDeleteTarget();
    // The items after the thickness code describe a dash pattern and add a line type to the
    // project. The second, equal LINETYPE finds that entry instead of adding another, so the list
    // grows by one and both objects carry the index nBefore.
    vRun("LINETYPE 1,2,40,10,5\nLINE 0,0,1,0\nLINETYPE 1,2,40,10,5\nCIRCLE 0,0,4\n");
    EXPECT_EQ(pTypes->GetSize(), nBefore + 1);
    EXPECT_EQ(pNth<CRLine>(0)->m_nLineType, short(nBefore));
    EXPECT_EQ(pNth<CRCircle>(0)->m_nLineType, short(nBefore));
    EXPECT_EQ(pNth<CRCircle>(0)->m_nThickness, 4);
}

TEST_F(ScriptDrawingTest, Polylines)
{
    vRun("STARTPOLYLINE 0,0\nPOLYLINE 10,0\nPOLYLINE 10,10\nENDPOLYLINE 1\n");
    // Three points give two segments, and the item 1 closes the figure with a third from 10,10
    // back to 0,0.
    ASSERT_EQ(nCount<CRLine>(), 3);
    EXPECT_DOUBLE_EQ(pNth<CRLine>(2)->m_ptStart.y, 10.0);
    EXPECT_DOUBLE_EQ(pNth<CRLine>(2)->m_ptEnd.x, 0.0);

    vDeleteTarget();
    // The list stays after ENDPOLYLINE; a wrong STARTPOLYLINE still empties it.
    vRun("STARTPOLYLINE 0,0\nPOLYLINE 10,0\nPOLYLINE 10,10\nENDPOLYLINE 0\nENDPOLYLINE 0\n"
         "STARTPOLYLINE 1\nPOLYLINE 5,5\nENDPOLYLINE 1\nENDPOLYLINE\n");
    // Each open ENDPOLYLINE 0 draws the same two segments, which makes four. After the failed
    // STARTPOLYLINE at most the point 5,5 is left, too little for a segment.
    EXPECT_EQ(nCount<CRLine>(), 4);
}

TEST_F(ScriptDrawingTest, ArcsCirclesAndEllipses)
{
    vRun("ARC 0,0,10,0,8\nARC 0,0,10,0,8,1\nARC 0,0,10,0,8,0\nARC 0,0,10,0\nCIRCLE 1,2,3\nCIRCLE 1,2\n"
         "ELLIPSE 1,2,30,0,0.5,0,3.14\nELLIPSE 1,2,30,0,0.5,0\n");
    ASSERT_EQ(nCount<CRArc>(), 3);
    CRArc* pArc = pNth<CRArc>(0);
    // The first pair of the script line is the arc's end and the second its start, so 0,0,10,0
    // starts at x = 10.
    EXPECT_DOUBLE_EQ(pArc->m_ptStart.x, 10.0);
    EXPECT_DOUBLE_EQ(pArc->m_ptEnd.x, 0.0);
    EXPECT_DOUBLE_EQ(pArc->m_dSignedRadius, 8.0);
    // A sixth item of 1 turns the radius negative; 0 or no item leaves it at 8. The ARC without a
    // radius makes nothing.
    EXPECT_DOUBLE_EQ(pNth<CRArc>(1)->m_dSignedRadius, -8.0);
    EXPECT_DOUBLE_EQ(pNth<CRArc>(2)->m_dSignedRadius, 8.0);
    // The second ELLIPSE lacks its last item, the end, and is left out.
    ASSERT_EQ(nCount<CREllipse>(), 1);
    EXPECT_EQ(nCount<CRCircle>(), 2);
    CREllipse* pEllipse = pNth<CREllipse>(0);
    EXPECT_DOUBLE_EQ(pEllipse->m_vMajor.x, 30.0);
    EXPECT_DOUBLE_EQ(pEllipse->dGetRatio(), 0.5);
    EXPECT_DOUBLE_EQ(pEllipse->m_dEnd, 3.14);
}

TEST_F(ScriptDrawingTest, ColoursAndFills)
{
    vRun("COLOR 300,0,0\nFILLCOLOR 0,255,0\nCIRCLE 0,0,1\nLINE 0,0,1,1\nCOLOR 5\nCIRCLE 0,0,2\n"
         "COLOR -1\nFILLCOLOR -1\nCIRCLE 0,0,3\n");
    CRCircle* pFirst = pNth<CRCircle>(0);
    EXPECT_TRUE(pFirst->pGetColor2()->bUse);
    // A colour part is cut to its low eight bits: 300 - 256 = 44.
    EXPECT_EQ(pFirst->pGetColor2()->crColor, COLORREF(44));
    EXPECT_EQ(pFirst->m_bFill, 1);
    // In a COLORREF red is the lowest byte and green the next, so a green of 255 reads as 255 *
    // 256.
    EXPECT_EQ(pFirst->m_crFill, COLORREF(255 * 256));
    EXPECT_TRUE(pNth<CRLine>(0)->pGetColor2()->bUse);
    // COLOR 5 is neither three parts nor -1, so the colour set before it stays in force.
    EXPECT_EQ(pNth<CRCircle>(1)->pGetColor2()->crColor, COLORREF(44));
    EXPECT_FALSE(pNth<CRCircle>(2)->pGetColor2()->bUse);
    EXPECT_EQ(pNth<CRCircle>(2)->m_bFill, 0);
    // The colour lives in the caller's state.
    EXPECT_EQ(m_bColourSet, 0);
    // COLOR -1 clears the flag alone; the last colour value remains.
    EXPECT_EQ(m_crColour, COLORREF(44));
}

TEST_F(ScriptDrawingTest, Texts)
{
    m_pDoc->pGetCommon()->vSetText(12, "Courier");
    // Three of these lines make a text: the first TEXT, the TEXTEX and the last TEXT. The others
    // have one item too few, one too many, or no text. FONT holds for the texts after it until the
    // next FONT.
    vRun("TEXT 10,20,0,0,45,250,\"a, b\\nc\"\nTEXT 1,2,1,1,0,\"five\"\nTEXT 1,2,1,1,0,3,4,\"seven\"\n"
         "TEXT 1,2,1,1,0,3\nFONT Times\nTEXTEX 1,2,1,0,1,2,2,0,1,300,\"\"\"x\"\"\"\nFONT\n"
         "FONT a,b\nTEXT 1,2,7,7,0,3,\"y\"\n");
    ASSERT_EQ(nCount<RichText>(), 3);
    RichText* pFirst = pNth<RichText>(0);
    EXPECT_DOUBLE_EQ(pFirst->m_ptAnchor.x, 10.0);
    EXPECT_DOUBLE_EQ(pFirst->m_dAngle, 45.0);
    EXPECT_DOUBLE_EQ(pFirst->m_dHeight, 250.0);
    // The comma inside the quotes belongs to the text and does not split it.
    EXPECT_NE(pFirst->m_strRtf.Find("a, b"), -1);
    // The script holds a backslash and an n as two characters; they must not reach the RTF as
    // such.
    EXPECT_EQ(pFirst->m_strRtf.Find("\\n"), -1);
    EXPECT_NE(pFirst->m_strRtf.Find("Courier"), -1);
    EXPECT_EQ(pFirst->m_bPaperHeight, 0);
    RichText* pSecond = pNth<RichText>(1);
    // Doubled quotes are taken off along with the enclosing ones.
    EXPECT_EQ(pSecond->m_strRtf.Find('"'), -1);
    EXPECT_NE(pSecond->m_strRtf.Find("Times"), -1);
    EXPECT_NE(pSecond->m_strRtf.Find("\\ul"), -1);
    EXPECT_NE(pSecond->m_strRtf.Find("\\b"), -1);
    EXPECT_NE(pSecond->m_strRtf.Find("\\qr"), -1);
    EXPECT_EQ(pSecond->m_bPaperHeight, 1);
    // Neither the bare FONT nor "FONT a,b" names a font, so the project's own one applies again.
    EXPECT_NE(pNth<RichText>(2)->m_strRtf.Find("Courier"), -1);
}

// A rich text's source spans lines; its script line holds it on one, and the
// reader takes back the same text with its formatting.
TEST_F(ScriptDrawingTest, AMultiLineRichTextComesBackFromItsOneScriptLine)
{
    RichText written;
    // Each line end stands in a different place: after a group, after the control words \b and
    // \fs34, and after an escaped backslash, which is no control word. Joining \b and A without a
    // blank would make another control word, \bA.
    written.m_strRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\b\r\nA\\\\\r\nB\\fs34\r\nC\\par\r\n}";
    written.m_ptAnchor = CGPoint(10, 20);
    CRScriptOut out;
    written.vWriteRichTextEx(out);
    EXPECT_EQ(out.strGetText().Find('\r'), -1);
    // The one line feed is the last character, so nothing inside the text can break the script
    // line.
    EXPECT_EQ(out.strGetText().Find('\n'), out.strGetText().GetLength() - 1) << "one line";
    vRun(std::string((LPCTSTR)out.strGetText()));
    ASSERT_EQ(nCount<RichText>(), 1);
    // Line ends after a control word become the blank that ends it; others go.
    EXPECT_EQ(pNth<RichText>(0)->m_strRtf,
              CString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\b A\\\\B\\fs34 C\\par }"));
    EXPECT_DOUBLE_EQ(pNth<RichText>(0)->m_ptAnchor.y, 20.0);
}

TEST_F(ScriptDrawingTest, ImportModeZeroPutsObjectsOnOneBackgroundLayer)
{
    CRLayers* pLayers = m_pDoc->pGetLayers();
    // This number hides the fixture's nCount template for the rest of the test.
    const int nCount = pLayers->nGetCount();
    vRun("IMPORT_AS 0\nLINE 0,0,1,1\nCIRCLE 0,0,1\nTEXT 0,0,1,1,0,3,\"t\"\n");
    // Three objects add just one layer, so they share it.
    ASSERT_EQ(pLayers->nGetCount(), nCount + 1);
    const int nBackground = pLayers->nFindLayer("standard BACKGROUND", 1);
    ASSERT_GE(nBackground, 0);
    for (INT_PTR i = 0; i < m_aTarget.GetSize(); ++i)
        EXPECT_EQ(static_cast<CRObject*>(m_aTarget[i])->nGetLayer(), nBackground);
    EXPECT_EQ(m_nLayer, nBackground);
}

TEST_F(ScriptDrawingTest, LayersAndGroups)
{
    CRLayers* pLayers = m_pDoc->pGetLayers();
    // The flag is cleared first, so that finding it at 1 below shows that the script turned it on.
    m_pFrame->pGetShowMode()->vSetFlag(26, 0);
    // Layer names match in either case, so Roof and roof are one layer. LAYER without a name goes
    // back to the frame's current layer.
    vRun("LAYER Roof\nLINE 0,0,1,1\nLAYER roof\nCIRCLE 0,0,1\nLAYER\nLINE 0,0,2,2\n");
    const int nRoof = pLayers->nFindLayer("Roof", 0);
    ASSERT_GE(nRoof, 0);
    EXPECT_FALSE(pLayers->bIsBackgroundLayer(nRoof));
    EXPECT_EQ(pNth<CRLine>(0)->nGetLayer(), nRoof);
    EXPECT_EQ(pNth<CRCircle>(0)->nGetLayer(), nRoof);
    EXPECT_EQ(pNth<CRLine>(1)->nGetLayer(), m_pFrame->m_nCurLayer);
    EXPECT_EQ(m_pFrame->pGetShowMode()->nGetFlag(26), 1);

    vDeleteTarget();
    vRun("BEGIN_GROUP\nLINE 0,0,1,1\nCIRCLE 0,0,1\nBEGIN_GROUP 0\nLINE 0,0,2,2\nBEGIN_GROUP 1\nLINE 0,0,3,3\n"
         "LAYER A\nLINE 0,0,4,4\nLAYER B\nLINE 0,0,5,5\nLAYER A\nCIRCLE 0,0,2\n");
    // BEGIN_GROUP 0 ends grouping, which leaves the line to 2,2 as the single loose one.
    EXPECT_EQ(nCount<CRLine>(), 1);
    // A group holds objects of one layer. The first has a line and a circle, the second the line
    // to 3,3. Layer A then opens a third and B a fourth, and on the return to A the circle joins
    // the third, giving 2, 1, 2 and 1 members.
    ASSERT_EQ(nCount<CRGroupObject>(), 4);
    EXPECT_EQ(pNth<CRGroupObject>(0)->pGetMembers()->GetCount(), 2);
    EXPECT_EQ(pNth<CRGroupObject>(0)->nGetMemberLayer(true), -1);
    EXPECT_EQ(pNth<CRGroupObject>(1)->pGetMembers()->GetCount(), 1);
    EXPECT_EQ(pNth<CRGroupObject>(2)->pGetMembers()->GetCount(), 2);
    EXPECT_EQ(pNth<CRGroupObject>(3)->pGetMembers()->GetCount(), 1);
}

TEST_F(ScriptDrawingTest, RectanglesTakeColourAndFillButKeepTheirBorder)
{
    vRun("LINETYPE 2,3\nCOLOR 0,0,200\nFILLCOLOR 0,255,0\nRECT 100,50,40,20,90\nFILLCOLOR -1\nRECT 0,0,10,10,0,7\n"
         "RECT 0,0,10,10\n");
    ASSERT_EQ(nCount<CRRectangle>(), 2) << "a rectangle needs centre, width, height and angle";
    CRRectangle* pTurned = pNth<CRRectangle>(0);
    CGPoint aCorners[4];
    pTurned->vGetCorners(aCorners);
    // The extremes of the four corners are compared, so it does not matter which corner comes
    // first or which way they turn.
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
    for (const CGPoint& p : aCorners)
    {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    // 40 wide along 90 degrees, 20 across, centred on (100, 50).
    EXPECT_NEAR(xMin, 90.0, 1e-6);
    EXPECT_NEAR(xMax, 110.0, 1e-6);
    EXPECT_NEAR(yMin, 30.0, 1e-6);
    EXPECT_NEAR(yMax, 70.0, 1e-6);
    // LINETYPE 2,3 is in force here, but a rectangle does not take it.
    EXPECT_EQ(pTurned->m_nLineType, 0);
    EXPECT_EQ(pTurned->m_nThickness, 1);
    EXPECT_TRUE(pTurned->pGetColor2()->bUse);
    // Blue is the third byte of a COLORREF, hence 200 * 65536.
    EXPECT_EQ(pTurned->pGetColor2()->crColor, COLORREF(200 * 65536));
    EXPECT_EQ(pTurned->m_bFilled, 1);
    EXPECT_EQ(pTurned->m_crFill, COLORREF(255 * 256));
    EXPECT_EQ(pNth<CRRectangle>(1)->m_bFilled, 0);
}
