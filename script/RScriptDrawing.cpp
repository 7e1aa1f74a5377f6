// The drawing commands of the design script: lines, circles, arcs,
// ellipses, texts, groups, layers, line styles, colours and fills.
#include "app/KapDoc.h"
#include "dialogs/TextVariables.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "drawing/REllipse.h"
#include "drawing/RGroupObject.h"
#include "drawing/RImageRect.h"
#include "drawing/RLine.h"
#include "drawing/RRectangle.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "drawing/RUserLineType.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "script/RScriptRun.h"
#include "script/RScriptState.h"

#include "platform/afx/AfxColl.h"

namespace kvscriptdrawing {
constexpr UINT IDS_STANDARD_BACKGROUND = 62194;
constexpr int nCommonFont = 12;
// nFindLayer over normal and background layers alike.
constexpr int nAnyLayerKind = 2;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The script's weights 1 to 4 as the objects store them.
int nWeightCode(int nWeight)
{
    // The stored codes do not rise with the weight: 2, 3 and 4 become 4, 2 and 5. Weight 1 and
    // anything out of range become 1.
    switch (nWeight)
    {
    case 2: return 4;
    case 3: return 2;
    case 4: return 5;
    default: return 1;
    }
}

// The caller must have checked that there are three items. Each keeps its low eight bits, so 300
// becomes 44 and -1 becomes 255. Red is the lowest byte: 255,128,0 gives 255 + 256 * 128 = 33023.
COLORREF crFromItems(const CStringArray& aItems)
{
    const int r = nScriptInt(aItems[0]) & 0xFF;
    const int g = nScriptInt(aItems[1]) & 0xFF;
    const int b = nScriptInt(aItems[2]) & 0xFF;
    return COLORREF(r + 256 * g + 65536 * b);
}

// Reads items i and i + 1 without a check, so callers test the item count first.
CGPoint ptAt(const CStringArray& aItems, int i) { return CGPoint(dScriptReal(aItems[i]), dScriptReal(aItems[i + 1]), 0.0); }

// Both must be set, or an object keeps the line style it was constructed with. As nWeightCode
// never returns a negative, a later "LINETYPE -1,1" switches the style off through the type.
bool bHasLineStyle(const CRScriptRun& run) { return run.nLineType >= 0 && run.nWeightCode >= 0; }

void vAddLine(CRScriptRun& run, const CGPoint& ptStart, const CGPoint& ptEnd)
{
    auto* pLine = new CRLine(ptStart, ptEnd);
    // run.nLayer goes in by reference and may be changed by this call, which then also holds for
    // the objects that follow.
    vApplyScriptLayer(run.pDoc, run.nImportAs, run.nLayer, pLine);
    if (bHasLineStyle(run))
    {
        pLine->m_nLineType = run.nLineType;
        pLine->m_nThickness = short(run.nWeightCode);
    }
    vApplyScriptColour(run.bColourSet, run.crColour, pLine);
    vPlaceScriptObject(run, pLine, run.aLines);
}

// Without a fill colour set the shape stays unfilled as it was made.
template <class TFlag>
void vSetShapeFill(const CRScriptRun& run, TFlag& bFill, COLORREF& crFill)
{
    // The flag's type is a template parameter so that circle and rectangle members of different
    // types can share this code.
    if (!run.bFill)
        return;
    bFill = 1;
    crFill = run.crFill;
}

// Circles and ellipses share their style fields.
void vStyleCircle(CRScriptRun& run, CRCircle* pCircle)
{
    vApplyScriptLayer(run.pDoc, run.nImportAs, run.nLayer, pCircle);
    if (bHasLineStyle(run))
    {
        pCircle->m_nLineType = run.nLineType;
        pCircle->m_nThickness = short(run.nWeightCode);
    }
    vApplyScriptColour(run.bColourSet, run.crColour, pCircle);
    vSetShapeFill(run, pCircle->m_bFill, pCircle->m_crFill);
}

// A rectangle keeps its own border style; only colour and fill follow the
// script.
void vAddRectangle(CRScriptRun& run, const CStringArray& aItems)
{
    // Five items are the minimum and further ones are ignored, unlike CIRCLE and ELLIPSE, which
    // want an exact count.
    if (aItems.GetSize() < 5)
        return;
    auto* pRectangle = new CRRectangle(ptAt(aItems, 0), dScriptReal(aItems[2]), dScriptReal(aItems[3]),
                                       dScriptReal(aItems[4]));
    vApplyScriptLayer(run.pDoc, run.nImportAs, run.nLayer, pRectangle);
    vApplyScriptColour(run.bColourSet, run.crColour, pRectangle);
    vSetShapeFill(run, pRectangle->m_bFilled, pRectangle->m_crFill);
    vPlaceScriptObject(run, pRectangle, run.aRectangles);
}

void vLineType(CRScriptRun& run, const CStringArray& aItems)
{
    if (aItems.GetSize() < 2)
        return;
    const int nType = nScriptInt(aItems[0]);
    // Stored before the user line type is looked up, so the plain type remains when the document
    // has no line type list.
    run.nLineType = short(nType);
    run.nWeightCode = nWeightCode(nScriptInt(aItems[1]));
    // Only exactly five items describe a user line type, whose index then replaces the plain type.
    // With three or four items the extra ones are ignored.
    if (aItems.GetSize() == 5 && run.pDoc->pGetLineTypeAr() != nullptr)
        run.nLineType = short(nFindOrAddUserLineType(*run.pDoc->pGetLineTypeAr(), nType, nScriptInt(aItems[2]),
                                                     nScriptInt(aItems[3]), nScriptInt(aItems[4])));
}

void vEndPolyline(CRScriptRun& run, const CStringArray& aItems)
{
    if (aItems.GetSize() != 1 || run.aPolyline.GetSize() < 2)
        return;
    // The segments are made only now, so all take the layer, line style and colour in force at
    // ENDPOLYLINE, not those at the time their points were read.
    for (INT_PTR i = 0; i + 1 < run.aPolyline.GetSize(); ++i)
        vAddLine(run, run.aPolyline[i], run.aPolyline[i + 1]);
    // A 1 closes the outline: four points give three lines above and a fourth from the last point
    // back to the first. The points stay in run.aPolyline until the next STARTPOLYLINE.
    if (nScriptInt(aItems[0]) == 1)
        vAddLine(run, run.aPolyline[run.aPolyline.GetSize() - 1], run.aPolyline[0]);
}

void vArc(CRScriptRun& run, const CStringArray& aItems)
{
    if (aItems.GetSize() < 5)
        return;
    // The writer puts the end point first.
    double dValue = dScriptReal(aItems[4]);
    // A sixth item other than 0 flips the sign: a value of 50 is passed on as -50.
    if (aItems.GetSize() > 5 && nScriptInt(aItems[5]) != 0)
        dValue = -dValue;
    auto* pArc = new CRArc(ptAt(aItems, 2), ptAt(aItems, 0), dValue);
    vApplyScriptLayer(run.pDoc, run.nImportAs, run.nLayer, pArc);
    if (bHasLineStyle(run))
    {
        pArc->m_nLineType = run.nLineType;
        pArc->m_nThickness = short(run.nWeightCode);
    }
    vApplyScriptColour(run.bColourSet, run.crColour, pArc);
    vPlaceScriptObject(run, pArc, run.aArcs);
}

void vText(CRScriptRun& run, const CString& strRest, bool bExtended)
{
    // Cut at the first quote before splitting, so commas within the text cannot be taken for
    // separators. In 10,20,0,0,0,5,"Room, A" the six numbers stand before the quote.
    const int nQuote = strRest.Find('"');
    if (nQuote < 0)
        return;
    CString strText = strRest.Mid(nQuote);
    // Strips every quote at either end; quotes inside the text stay.
    strText.Trim('"');
    strText.Replace("\\n", "\r\n");
    CString strNumbers = strRest.Left(nQuote);
    // Drops the comma between the numbers and the text, so the split sees the numbers alone.
    strNumbers.TrimRight(" ,");
    CStringArray aItems;
    vSplitScriptArgs(strNumbers, aItems);
    if (aItems.GetSize() != (bExtended ? 10 : 6))
        return;
    // A local carrier for the settings; the object that is placed is the RichText made from it
    // below.
    CRText text;
    text.Pnt = ptAt(aItems, 0);
    // The short form is x, y, horizontal and vertical alignment, angle, height. The extended form
    // puts weight, italic and underline after y, which moves the alignments to 5 and 6 and the
    // angle to 7; item 8 is the paper height flag and item 9 the height.
    const int nFirst = bExtended ? 5 : 2;
    vSetTextHAlign(&text, nScriptInt(aItems[nFirst]));
    vSetTextVAlign(&text, nScriptInt(aItems[nFirst + 1]));
    text.dAngle = dScriptReal(aItems[nFirst + 2]);
    text.dHeight = dScriptReal(aItems[bExtended ? 9 : 5]);
    text.strText = strText;
    text.strFont = run.strFont;
    if (bExtended)
    {
        text.nWeight = nScriptInt(aItems[2]);
        text.bItalic = nScriptInt(aItems[3]);
        text.bUnderline = nScriptInt(aItems[4]);
        text.bPaperHeight = nScriptInt(aItems[8]);
    }
    else
    {
        text.nWeight = 0;
        text.bItalic = 0;
        text.bUnderline = 0;
        text.bPaperHeight = 0;
    }
    // Layer and colour must be set before vSetFromText, as nothing sets them on pRich afterwards.
    vApplyScriptLayer(run.pDoc, run.nImportAs, run.nLayer, &text);
    vApplyScriptColour(run.bColourSet, run.crColour, &text);
    auto* pRich = new RichText;
    pRich->vSetFromText(text);
    vPlaceScriptObject(run, pRich, run.aRichTexts);
}

// RichTextEx: a rich text as the program's own rich texts write themselves,
// with its formatting kept; the text after the first quote is the rich
// text's source, whose quotes are its own.
void vRichText(CRScriptRun& run, const CString& strRest)
{
    const int nQuote = strRest.Find('"');
    if (nQuote < 0)
        return;
    CString strRtf = strRest.Mid(nQuote + 1);
    // The closing quote has to be the very last character. Just that one is removed, where vText
    // would strip a whole run of quotes and damage a source ending in one of its own.
    if (strRtf.IsEmpty() || strRtf[strRtf.GetLength() - 1] != '"')
        return;
    strRtf = strRtf.Left(strRtf.GetLength() - 1);
    CString strNumbers = strRest.Left(nQuote);
    strNumbers.TrimRight(" ,");
    CStringArray aItems;
    vSplitScriptArgs(strNumbers, aItems);
    if (aItems.GetSize() != 8)
        return;
    auto* pRich = new RichText;
    pRich->m_strRtf = strRtf;
    pRich->m_ptAnchor = ptAt(aItems, 0);
    const int nVert = nScriptInt(aItems[2]);
    // 0 is top and 6 is middle; every other number, for example 8, means bottom.
    pRich->m_nVertAlign = nVert == 0 ? RichText::VALIGN_TOP : nVert == 6 ? RichText::VALIGN_MIDDLE : RichText::VALIGN_BOTTOM;
    pRich->m_dAngle = dScriptReal(aItems[3]);
    pRich->m_bPaperHeight = nScriptInt(aItems[4]) != 0 ? 1 : 0;
    pRich->m_dHeight = dScriptReal(aItems[5]);
    pRich->m_dScaleRef = dScriptReal(aItems[6]);
    pRich->m_dSizeFactor = dScriptReal(aItems[7]);
    // Only the layer follows the script here; its current font and colour are not applied.
    vApplyScriptLayer(run.pDoc, run.nImportAs, run.nLayer, pRich);
    vPlaceScriptObject(run, pRich, run.aRichTexts);
}

void vFont(CRScriptRun& run, const CString& strRest)
{
    CStringArray aItems;
    vSplitScriptArgs(strRest, aItems);
    // A rest that splits into more than one item is not taken as a name, and the current font
    // stays.
    if (aItems.GetSize() > 1)
        return;
    CString strName = strRest;
    strName.TrimLeft(" \t");
    // FONT without a name returns to the project's common font. The name comes from the raw rest,
    // so blanks within it are kept.
    run.strFont = strName.IsEmpty() ? run.pDoc->pGetCommon()->strGetText(nCommonFont) : strName;
}

void vBeginGroup(CRScriptRun& run, const CString& strRest)
{
    // From 1 up, groups are made per layer. No group is open until the next LAYER command, so
    // objects drawn before it go to the plain lists.
    if (nScriptInt(strRest) >= 1)
    {
        run.bGroupPerLayer = true;
        run.pGroup = nullptr;
        return;
    }
    auto* pGroup = new CRGroupObject;
    vApplyScriptLayer(run.pDoc, run.nImportAs, run.nLayer, pGroup);
    pGroup->vSetGroupLayer(-1, true);
    // The group goes straight to run.aGroups and not through vPlaceScriptObject, so it does not
    // become a member of a group already open.
    run.aGroups.Add(pGroup);
    run.pGroup = pGroup;
    run.bGroupPerLayer = false;
}

void vLayer(CRScriptRun& run, const CString& strName)
{
    // LAYER without a name goes back to the run's default layer.
    int nId = run.nDefaultLayer;
    if (!strName.IsEmpty())
    {
        CRLayers* pLayers = run.pDoc->pGetLayers();
        nId = pLayers->nFindLayer(strName, nAnyLayerKind);
        if (nId < 0)
        {
            // For nImportAs 0 the layer is added with the same flag that vApplyScriptLayer uses
            // for its standard background layer.
            nId = pLayers->nAddLayer(strName, run.nImportAs == 0);
            run.bLayersAdded = true;
        }
    }
    run.nLayer = nId;
    if (!run.bGroupPerLayer)
        return;
    // One group per layer id, used again when the script returns: after layers A, B and A, the
    // third command finds the group made by the first.
    auto it = run.mapLayerGroups.find(nId);
    if (it != run.mapLayerGroups.end())
    {
        run.pGroup = it->second;
        return;
    }
    auto* pGroup = new CRGroupObject;
    pGroup->vSetGroupLayer(-1, true);
    run.aGroups.Add(pGroup);
    run.mapLayerGroups[nId] = pGroup;
    run.pGroup = pGroup;
}

// COLOR and FILLCOLOR: -1 switches off, three components switch on.
void vColour(const CStringArray& aItems, bool& bOn, COLORREF& cr)
{
    // Any other count, or a single number other than -1, changes nothing. Switching off leaves the
    // colour value as it was.
    if (aItems.GetSize() == 1)
    {
        if (nScriptInt(aItems[0]) == -1)
            bOn = false;
    }
    else if (aItems.GetSize() == 3)
    {
        bOn = true;
        cr = crFromItems(aItems);
    }
}
} // namespace kvscriptdrawing

// nLayer is both input and output. With nImportAs 0 an object must lie on a background layer; if
// the current one is not, the standard background layer is found by name, or added, and written
// back, so the next object passes the check directly.
void vApplyScriptLayer(CKapDoc* pDoc, int nImportAs, int& nLayer, CRObject* pObject)
{
    using namespace kvscriptdrawing;
    if (nImportAs == 0)
    {
        CRLayers* pLayers = pDoc->pGetLayers();
        if (!pLayers->bIsBackgroundLayer(nLayer))
        {
            const CString strName = strLoad(IDS_STANDARD_BACKGROUND);
            int nId = pLayers->nFindLayer(strName, nAnyLayerKind);
            if (nId < 0)
                nId = pLayers->nAddLayer(strName, true);
            nLayer = nId;
        }
    }
    pObject->vSetLayer(nLayer);
}

void vApplyScriptColour(BYTE bColourSet, COLORREF crColour, CRObject* pObject)
{
    if (!bColourSet)
        return;
    // An object that offers no such colour is left unchanged.
    if (CRPrintColor* pColour = pObject->pGetColor2())
    {
        pColour->vSetUse(true);
        pColour->vSet(crColour);
    }
}

void vAddScriptImage(CRScriptRun& run, const CString& strRest)
{
    CStringArray aItems;
    vSplitScriptArgs(strRest, aItems);
    if (aItems.GetSize() != 5)
        return;
    const CGPoint p(dScriptReal(aItems[0]), dScriptReal(aItems[1]));
    // The height is subtracted because the second corner lies below the first: corner 100,200 with
    // width 50 and height 30 gives 150,170.
    const CGPoint q(p.x + dScriptReal(aItems[2]), p.y - dScriptReal(aItems[3]));
    CRImageRect* pImage = nullptr;
    if (aItems[4].IsEmpty())
    {
        // No file: an empty picture, never whatever the clipboard holds.
        pImage = new CRImageRect;
        pImage->m_ptCorner = p;
        pImage->vSetSecondCorner(q);
    }
    else
        pImage = new CRImageRect(p, q, aItems[4]);
    pImage->m_Image.m_bStretch = 1;
    vApplyScriptLayer(run.pDoc, run.nImportAs, run.nLayer, pImage);
    vPlaceScriptObject(run, pImage, run.aPictures);
}

// While a group is open it takes the object and the list for its kind is bypassed, so the object
// is entered in one place only.
void vPlaceScriptObject(CRScriptRun& run, CRObject* pObject, CObArray& aKindList)
{
    if (run.pGroup != nullptr)
        run.pGroup->vAddMember(pObject, false);
    else
        aKindList.Add(pObject);
}

// True means the word was recognised, not that something was drawn: a known command with a wrong
// number of items is dropped and still returns true. False leaves the word to the caller.
bool bReadDrawingCommand(CRScriptRun& run, const CString& strWord, const CString& strRest)
{
    using namespace kvscriptdrawing;
    CStringArray aItems;
    auto bIs = [&](const char* pszWord) {
        // The rest is split only on a match, so aItems belongs to the branch being run. Commands
        // that need the raw rest, such as TEXT with its quotes, compare the word directly instead.
        if (strWord.CompareNoCase(pszWord) != 0)
            return false;
        vSplitScriptArgs(strRest, aItems);
        return true;
    };
    if (bIs("LINETYPE"))
        vLineType(run, aItems);
    else if (bIs("LINE"))
    {
        if (aItems.GetSize() == 4)
            vAddLine(run, ptAt(aItems, 0), ptAt(aItems, 2));
    }
    else if (bIs("STARTPOLYLINE"))
    {
        // The old points go even when the new start point is malformed, so two outlines never run
        // together.
        run.aPolyline.RemoveAll();
        if (aItems.GetSize() == 2)
            run.aPolyline.Add(ptAt(aItems, 0));
    }
    else if (bIs("POLYLINE"))
    {
        if (aItems.GetSize() == 2)
            run.aPolyline.Add(ptAt(aItems, 0));
    }
    else if (bIs("ENDPOLYLINE"))
        vEndPolyline(run, aItems);
    else if (bIs("CIRCLE"))
    {
        if (aItems.GetSize() != 3)
            return true;
        auto* pCircle = new CRCircle(ptAt(aItems, 0), dScriptReal(aItems[2]));
        vStyleCircle(run, pCircle);
        vPlaceScriptObject(run, pCircle, run.aCircles);
    }
    else if (bIs("ARC"))
        vArc(run, aItems);
    else if (bIs("ELLIPSE"))
    {
        if (aItems.GetSize() != 7)
            return true;
        auto* pEllipse = new CREllipse(ptAt(aItems, 0), ptAt(aItems, 2), dScriptReal(aItems[4]),
                                       dScriptReal(aItems[5]), dScriptReal(aItems[6]));
        vStyleCircle(run, pEllipse);
        vPlaceScriptObject(run, pEllipse, run.aEllipses);
    }
    else if (bIs("RECT"))
        vAddRectangle(run, aItems);
    else if (strWord.CompareNoCase("TEXT") == 0)
        vText(run, strRest, false);
    else if (strWord.CompareNoCase("TEXTEX") == 0)
        vText(run, strRest, true);
    else if (strWord.CompareNoCase("RICHTEXTEX") == 0)
        vRichText(run, strRest);
    else if (strWord.CompareNoCase("FONT") == 0)
        vFont(run, strRest);
    else if (strWord.CompareNoCase("BEGIN_GROUP") == 0)
        vBeginGroup(run, strRest);
    else if (strWord.CompareNoCase("LAYER") == 0)
        vLayer(run, strRest);
    else if (bIs("COLOR"))
    {
        // vColour works on a bool reference while the run keeps this flag as a number, hence the
        // detour through a local.
        bool bOn = run.bColourSet != 0;
        vColour(aItems, bOn, run.crColour);
        run.bColourSet = bOn ? 1 : 0;
    }
    else if (bIs("FILLCOLOR"))
        vColour(aItems, run.bFill, run.crFill);
    else
        return false;
    return true;
}
