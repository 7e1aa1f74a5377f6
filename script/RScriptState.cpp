/*
 * Turns a design script into project objects: a line that is neither empty nor a comment is split
 * into a command word and its rest and offered to the command readers in a fixed order. Block
 * readers pull their further lines from the same open file, so the main loop resumes after the
 * block. Most results wait in the lists of one CRScriptRun and reach the caller's target only
 * after the last line, in a set order, while parameter trusses go there as they are read. The
 * lexical helpers give empty texts or 0 for malformed input and report nothing, so a command
 * reader has to judge the values itself. The two chord depths live outside the run, in globals.
 */
#include "script/RScriptState.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "project/RCommon.h"
#include "project/RLayerToolbar.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/SplitText.h"
#include "script/RScriptRun.h"
#include "script/RScriptRoof.h"
#include "script/RTrussMacroParser.h"
#include "walls/RWallImport.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace kvscriptstate {
constexpr UINT IDS_CANNOT_OPEN_SCRIPT = 64349;
// Display flags the reader switches on for what it brought in.
constexpr int nFlagDrawing = 44;
constexpr int nFlagTexts = 13;
constexpr int nFlagAllLayers = 26;
constexpr WORD nTypeText = 8;
constexpr WORD nTypeRichText = 91;
constexpr int nCommonFont = 12;
constexpr int nCommonWallTop = 2;
// 0 stands for no override: vSetMemberDepth leaves a truss's own depth alone for it.
int g_nTopChordDepth = 0;
int g_nBottomChordDepth = 0;

bool bIsBlank(char c) { return c == ' ' || c == '\t'; }
bool bIsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the leading number of the text from nPos on: an optional
// sign and digits, and for reals a fraction and an exponent.
int nNumberLength(const char* psz, bool bReal)
{
    int n = 0;
    if (psz[n] == '+' || psz[n] == '-')
        ++n;
    int nDigits = 0;
    while (bIsDigit(psz[n]))
        ++n, ++nDigits;
    if (bReal && psz[n] == '.')
    {
        ++n;
        while (bIsDigit(psz[n]))
            ++n, ++nDigits;
    }
    // A sign or a point alone is no number: "-" and "." both give 0, while "-.5" gives 3.
    if (nDigits == 0)
        return 0;
    if (bReal && (psz[n] == 'e' || psz[n] == 'E'))
    {
        // The exponent is tried on a second index, so that one without digits is left out: "2e+"
        // has length 1, "2e+3" has length 4.
        int m = n + 1;
        if (psz[m] == '+' || psz[m] == '-')
            ++m;
        if (bIsDigit(psz[m]))
        {
            while (bIsDigit(psz[m]))
                ++m;
            n = m;
        }
    }
    return n;
}

// nNumberLength does not skip blanks itself, so the number readers call this first.
const char* pszSkipBlanks(const char* psz)
{
    while (*psz == ' ' || *psz == '\t' || *psz == '\r' || *psz == '\n' || *psz == '\f' || *psz == '\v')
        ++psz;
    return psz;
}

bool bGroupHoldsText(CRGroupObject* pGroup)
{
    CRGroupObject::CRMemberList* pMembers = pGroup->pGetMembers();
    for (POSITION pos = pMembers->GetHeadPosition(); pos != nullptr;)
    {
        const WORD nType = nGetObjectTypeID(pMembers->GetNext(pos));
        if (nType == nTypeText || nType == nTypeRichText)
            return true;
    }
    return false;
}

// Copies the pointers only, so both arrays name the same objects afterwards. The two must be
// different arrays, or the loop would chase its own growing end.
void vAppendAll(CObArray& aTarget, const CObArray& aList)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        aTarget.Add(aList.GetAt(i));
}

void vDispatch(CRScriptRun& run, const CString& strWord, const CString& strRest);
void vAssemble(CRScriptRun& run, CKapChildFrame* pFrame);
} // namespace kvscriptstate

// Lexical helpers -------------------------------------------------------------

void vSplitCommandWord(const CString& strLine, CString& strWord, CString& strRest)
{
    const int nSpace = strLine.Find(' ');
    if (nSpace < 0)
    {
        // A word such as "TCDepth:=6" comes through here whole, with its value still in it;
        // vReadChordDepthWord relies on that.
        strWord = strLine;
        strRest.Empty();
        return;
    }
    // Into the caller's texts: a reader that keeps them from line to line
    // makes no new block for most lines.
    strWord.SetString(strLine.GetString(), nSpace);
    // strWord is already overwritten at this point, so strLine must not be the same text as
    // strWord. A line that begins with a space gives an empty word.
    strRest.SetString(strLine.GetString() + nSpace + 1, strLine.GetLength() - nSpace - 1);
    strRest.TrimLeft(" \t\r\n");
}

void vRemoveBlanks(CString& strText)
{
    strText.Remove(' ');
    strText.Remove('\t');
}

void vSplitKeyValue(const CString& strLine, CString& strKey, CString& strValue)
{
    const int nAssign = strLine.Find(":=");
    if (nAssign < 0)
    {
        strKey.Empty();
        strValue.Empty();
        return;
    }
    // The first ":=" splits the line, and a later one stays in the value: "a:=b:=c" gives "a" and
    // "b:=c".
    strKey = strLine.Left(nAssign);
    strValue = strLine.Mid(nAssign + 2);
}

CString strValueAfterAssign(const CString& strText)
{
    const int nAssign = strText.Find(":=");
    return nAssign < 0 ? CString() : strText.Mid(nAssign + 2);
}

// The record keeps the key pointers and copies no key text, so the list's texts must outlive its
// use. Keys past nMaxKeys are dropped and then read as absent.
void CScriptBlockValues::vStart(const char* const* apszKeys, bool bAnyCase)
{
    m_bAnyCase = bAnyCase;
    m_nSlots = 0;
    for (; *apszKeys != nullptr && m_nSlots < nMaxKeys; ++apszKeys, ++m_nSlots)
    {
        SSlot& slot = m_aSlots[m_nSlots];
        slot.pszKey = *apszKeys;
        slot.nKeyLength = int(std::strlen(*apszKeys));
        // The value of the previous block stays in strValue; this flag alone hides it, which is
        // why bHas and strText both test it.
        slot.bSet = false;
    }
}

void CScriptBlockValues::vTakeLine(const CString& strLine)
{
    const int nAssign = strLine.Find(":=");
    if (nAssign <= 0)
        return;
    // The key holds no zero byte: the search for ":=" stops at the first.
    const char* pszLine = strLine.GetString();
    const int nKeyLength = nAssign;
    for (int i = 0; i < m_nSlots; ++i)
    {
        SSlot& slot = m_aSlots[i];
        // Equal length is required first, so "Qty" cannot match the beginning of "QtySingle" in
        // the comparison below.
        if (slot.nKeyLength != nKeyLength)
            continue;
        int n = 0;
        if (m_bAnyCase)
            while (n < nKeyLength && KvCp1252ToUpper((unsigned char)pszLine[n]) == (unsigned char)slot.pszKey[n])
                ++n;
        else
            while (n < nKeyLength && pszLine[n] == slot.pszKey[n])
                ++n;
        if (n < nKeyLength)
            continue;
        slot.bSet = true;
        // For "Qty:=5" the ":=" is at 3, so the value starts at 5 and is 6 - 3 - 2 = 1 character
        // long.
        slot.strValue.SetString(pszLine + nAssign + 2, strLine.GetLength() - nAssign - 2);
        return;
    }
}

const CScriptBlockValues::SSlot* CScriptBlockValues::pFind(const char* pszKey) const
{
    // The readers ask with the very texts of their key lists, mostly.
    for (int i = 0; i < m_nSlots; ++i)
        if (m_aSlots[i].pszKey == pszKey)
            return &m_aSlots[i];
    // A key given from another copy of the same text is found by its characters, here with case
    // even when the lines are matched without it.
    for (int i = 0; i < m_nSlots; ++i)
        if (std::strcmp(m_aSlots[i].pszKey, pszKey) == 0)
            return &m_aSlots[i];
    return nullptr;
}

bool CScriptBlockValues::bHas(const char* pszKey) const
{
    const SSlot* pSlot = pFind(pszKey);
    return pSlot != nullptr && pSlot->bSet;
}

const CString& CScriptBlockValues::strText(const char* pszKey) const
{
    // Static, because the caller gets a reference. One to a slot's text changes when a later line
    // or block fills that slot again.
    static const CString strNone;
    const SSlot* pSlot = pFind(pszKey);
    return pSlot != nullptr && pSlot->bSet ? pSlot->strValue : strNone;
}

void vParsePair(const CString& strText, double& dFirst, double& dSecond)
{
    // "8,4" gives 8 and 4, "8" gives 8 twice, and "8," gives 8 and 0. With the comma first, as in
    // ",5", the whole text is read, starts with no number and gives 0 twice.
    const int nComma = strText.Find(',');
    if (nComma <= 0)
    {
        dFirst = dSecond = dScriptReal(strText);
        return;
    }
    dFirst = dScriptReal(strText.Left(nComma));
    dSecond = dScriptReal(strText.Mid(nComma + 1));
}

double dScriptReal(const CString& strText) { return dScriptRealAt(strText.GetString()); }

double dScriptRealAt(const char* pszText)
{
    const char* psz = kvscriptstate::pszSkipBlanks(pszText);
    const int n = kvscriptstate::nNumberLength(psz, true);
    // Only the measured piece reaches strtod, which would otherwise also accept hexadecimal
    // numbers, "inf" and "nan": "0x10" gives 0 here.
    return n == 0 ? 0.0 : std::strtod(std::string(psz, size_t(n)).c_str(), nullptr);
}

int nScriptInt(const CString& strText)
{
    const char* psz = kvscriptstate::pszSkipBlanks(strText);
    const int n = kvscriptstate::nNumberLength(psz, false);
    // "12.5" gives 12 and "1e3" gives 1, as neither a fraction nor an exponent belongs to a whole
    // number.
    return n == 0 ? 0 : int(std::strtoll(std::string(psz, size_t(n)).c_str(), nullptr, 10));
}

int nGetScriptTopChordDepth() { return kvscriptstate::g_nTopChordDepth; }
int nGetScriptBottomChordDepth() { return kvscriptstate::g_nBottomChordDepth; }

void vReadChordDepthWord(const CString& strWord)
{
    using namespace kvscriptstate;
    // The number must follow ":=" without a space, since the word ends at the first space:
    // "TCDepth:= 6" arrives as "TCDepth:=" and clears the override, just as "TCDepth:=0" does.
    auto nDepth = [&] {
        const int n = nScriptInt(strValueAfterAssign(strWord));
        return n >= 1 ? n : 0;
    };
    if (strWord.Find("TCDepth") >= 0)
        g_nTopChordDepth = nDepth();
    if (strWord.Find("BCDepth") >= 0)
        g_nBottomChordDepth = nDepth();
}

void vSplitScriptArgs(const CString& strRest, CStringArray& aItems) { vSplitByChar(strRest, ',', aItems, TRUE); }

// The run --------------------------------------------------------------------

CRScriptRun::CRScriptRun(CKapDoc* pDocArg, CStdioFile& fileArg, int& nLayerArg, int& nImportAsArg,
                         BYTE& bColourSetArg, COLORREF& crColourArg, CObArray& aTargetArg,
                         CGCArray<CRTrussMacroParser>& aMacrosArg)
    : pDoc(pDocArg), file(fileArg), nLayer(nLayerArg), nImportAs(nImportAsArg), bColourSet(bColourSetArg),
      crColour(crColourArg), aTarget(aTargetArg), aMacros(aMacrosArg)
{
}

// Defined where RScriptRoof.h is included, since destroying the roof state through its owning
// pointer needs the complete type.
CRScriptRun::~CRScriptRun() = default;

bool CRScriptRun::bReadLine(CString& strLine) { return bReadScriptLine(file, strLine); }

bool bReadScriptLine(CStdioFile& file, CString& strLine)
{
    if (!file.ReadString(strLine))
        return false;
    // A file written with CR LF read as plain lines still ends each in CR.
    if (!strLine.IsEmpty() && strLine[strLine.GetLength() - 1] == '\r')
        strLine.Truncate(strLine.GetLength() - 1);
    return true;
}

CRScriptState::CRScriptState(CKapDoc* pDoc) : m_pDoc(pDoc) {}

void CRScriptState::vRun(const CString& strPath, CObArray& aTarget, CGCArray<CRTrussMacroParser>& aMacros)
{
    // The members go in by reference, so what the script sets is still here for the next run.
    vParseDesignScript(strPath, m_pDoc, m_nLayer, m_nImportAs, m_bColourSet, m_crColour, &aTarget, &aMacros);
}

void vParseDesignScript(const CString& strPath, CKapDoc* pDoc, int& nLayer, int& nImportAs, BYTE& bColourSet,
                        COLORREF& crColour, CObArray* pTarget, CGCArray<CRTrussMacroParser>* pMacros)
{
    using namespace kvscriptstate;
    if (pDoc == nullptr || pTarget == nullptr || pMacros == nullptr)
        return;
    CWaitCursor wait;
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (pFrame == nullptr)
        return;
    // Every truss and roof surface the script makes asks the settings for
    // its defaults: the settings files are found once for the run.
    CSystemFolderBurst systemFolder;
    CStdioFile file;
    CRScriptRun run(pDoc, file, nLayer, nImportAs, bColourSet, crColour, *pTarget, *pMacros);
    // Replaces whatever layer the caller passed in. The run was built on the same variable, so it
    // sees this value too.
    nLayer = pFrame->m_nCurLayer;
    run.nDefaultLayer = nLayer;
    run.bWallImport = bIsWallImportRunning();
    // Has to come before the roof state, which is built with this height.
    run.dWallTop = pDoc->dGetCommonReal(nCommonWallTop);
    run.pRoof = std::make_unique<CRRoofScriptState>(pDoc, run.dWallTop);
    const CRCommon* pCommon = pDoc->pGetCommon();
    if (pCommon == nullptr)
        return;
    run.strFont = pCommon->strGetText(nCommonFont);
    // Other programs may read the script meanwhile but not write to it. When it cannot be opened,
    // the target and the macro list stay as they were.
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
    {
        AfxMessageBox(IDS_CANNOT_OPEN_SCRIPT);
        return;
    }
    CString strLine, strWord, strRest;
    while (run.bReadLine(strLine))
    {
        // A semicolon marks a comment only in the first column.
        if (strLine.IsEmpty() || strLine[0] == ';')
            continue;
        vSplitCommandWord(strLine, strWord, strRest);
        // May read on in the file up to the end of a block, so the next turn of the loop need not
        // be the next line of the script.
        vDispatch(run, strWord, strRest);
    }
    // Runs even when the script held no commands.
    vAssemble(run, pFrame);
    file.Close();
}

namespace kvscriptstate {
void vDispatch(CRScriptRun& run, const CString& strWord, const CString& strRest)
{
    if (strWord.CompareNoCase("IMPORT_AS") == 0)
    {
        run.nImportAs = nScriptInt(strRest);
        return;
    }
    // The first reader that returns true keeps the line, so the order of these calls decides who
    // gets a word that two of them would accept.
    if (bReadDrawingCommand(run, strWord, strRest) || bReadWallCommand(run, strWord, strRest))
        return;
    // After its block the TrussStart line still goes on to the words below.
    if (strWord.CompareNoCase("TrussStart") == 0)
        bReadTrussParams(run);
    vReadChordDepthWord(strWord);
    if (run.pRoof && bReadRoofScriptLine(*run.pRoof, strWord, strRest, run.nLayer))
        return;
    if (strWord.CompareNoCase("TrussLayoutStart") == 0)
    {
        bReadTrussLayout(run);
        return;
    }
    if (strWord.CompareNoCase("TrussMacroStart") == 0)
    {
        // The parser belongs to this function until its block has been read; then it goes to the
        // caller's list, otherwise it is deleted here.
        auto* pParser = new CRTrussMacroParser(run.pDoc, run.nLayer);
        if (pParser->bReadLine(run.file))
            run.aMacros.Add(pParser);
        else
            delete pParser;
        return;
    }
    // The position in this list is the kind given to the parser, so "DimensionAngleStart" makes
    // kind 1. Reordering the words would change the kinds.
    static const char* const apszDimensionWords[] = {"DimensionLineStart", "DimensionAngleStart",
                                                      "DimensionZLevelStart"};
    for (int nKind = 0; nKind < 3; ++nKind)
        if (strWord.CompareNoCase(apszDimensionWords[nKind]) == 0)
        {
            auto* pParser = new CRDimensionParser(run.pDoc, nKind);
            pParser->vReadBlock(run.file);
            // Kept for the end of the script, when vMakeDimensionLines turns the blocks into
            // objects.
            run.aDimensionParsers.Add(pParser);
            return;
        }
    // A word that has matched nothing up to here is passed over without a message.
    if (strWord.CompareNoCase("SET") == 0)
        vReadSetCommand(strRest, &run.aWalls);
    else if (strWord.CompareNoCase("IMAGE") == 0)
        vAddScriptImage(run, strRest);
}

void vAssemble(CRScriptRun& run, CKapChildFrame* pFrame)
{
    vFinishScriptWalls(run);

    CObArray& aTarget = run.aTarget;
    // The target may already hold the caller's objects and the parameter trusses. Only growth from
    // here on counts as drawing: with 5 before and 5 after, the display flag is left alone.
    const INT_PTR nBefore = aTarget.GetSize();
    vAppendAll(aTarget, run.aArcs);
    vAppendAll(aTarget, run.aCircles);
    vAppendAll(aTarget, run.aLines);
    vAppendAll(aTarget, run.aRectangles);
    vAppendAll(aTarget, run.aPictures);
    vAppendAll(aTarget, run.aEllipses);
    vAppendAll(aTarget, run.aGroups);
    if (aTarget.GetSize() > nBefore)
        pFrame->vSetShowFlag(nFlagDrawing, 1);

    bool bTexts = run.aRichTexts.GetSize() > 0;
    vAppendAll(aTarget, run.aRichTexts);
    // Groups are searched only while no text is known, and the first one holding a text ends the
    // search.
    for (INT_PTR i = 0; i < run.aGroups.GetSize() && !bTexts; ++i)
        if (auto* pGroup = dynamic_cast<CRGroupObject*>(run.aGroups.GetAt(i)))
            bTexts = bGroupHoldsText(pGroup);
    if (bTexts)
        pFrame->vSetShowFlag(nFlagTexts, 1);

    vAppendAll(aTarget, run.aWalls);
    // The walls are the target's from here on; emptying the list keeps the run from naming them as
    // well.
    run.aWalls.RemoveAll();
    if (run.pRoof)
        run.pRoof->vTakeRoofs(aTarget);
    // Needs the complete script, as free marks and end links are worked out over all layout
    // trusses together; it also appends those trusses to the target.
    vAssignScriptTrussMarks(run);

    // Comes last of the object steps, so the target it receives already holds the drawing objects,
    // walls, roofs and trusses.
    vMakeDimensionLines(run.aDimensionParsers, aTarget);

    if (run.bLayersAdded)
    {
        pFrame->vSetShowFlag(nFlagAllLayers, 1);
        if (CRLayerToolbar* pToolbar = CKapChildFrame::pFindLayerToolbar())
        {
            // The list is refilled before the selection, so that a layer the script added is there
            // to be selected.
            pToolbar->vFillLayers(run.pDoc->pGetLayers());
            pToolbar->vSelectLayer(pFrame->m_nCurLayer);
        }
    }
}
} // namespace kvscriptstate
