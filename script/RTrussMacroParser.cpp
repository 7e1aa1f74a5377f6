/*
 * Reads a block of key and value lines into plain members and later runs the macro they select.
 * bReadLine has to come first, because vApply works from the index, position, answers and values
 * it stored. vApply fetches the macros on offer, picks one by index, hands it the stored values,
 * runs it and passes the resulting trusses on for finishing. The dialog answers are preset outside
 * the object, so they have to be cleared again: one after the run, the other in the destructor.
 */
#include "script/RTrussMacroParser.h"

#include "designlink/TrussCounts.h"
#include "mainframe/AdjustTrussDlg.h"
#include "roof/RMacroManager.h"
#include "script/RScriptRun.h"
#include "script/RScriptState.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RTrussMacroBas.h"
#include "walls/ROuterSupport.h"

#include "platform/afx/AfxFile.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int nScriptMacroKind = 122;

// The script counts the answers from 1; the lowest number there is has
// nothing below it and stays as it is.
int nAnswerIndex(const CString& strValue)
{
    // An answer of 1 becomes 0, and an answer of 0 becomes -1, which vApply treats as no answer
    // given. Subtracting 1 from the lowest int would overflow.
    const int n = nScriptInt(strValue);
    return n == std::numeric_limits<int>::min() ? n : n - 1;
}
} // namespace

CRTrussMacroParser::CRTrussMacroParser(CKapDoc* pDoc, int nLayer) : m_pDoc(pDoc), m_nLayer(nLayer) {}

CRTrussMacroParser::~CRTrussMacroParser()
{
    vClearSupportChoiceForAll();
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        delete m_aMacros[i];
    m_aMacros.RemoveAll();
}

void CRTrussMacroParser::vApply(const CGPoint& ptOffset)
{
    CRMacroManager manager;
    manager.vGetMacros(m_pDoc, nScriptMacroKind, 0, m_aMacros);
    // The manager offers no macro that runs at a point, so no index of a
    // block finds one and the block leaves the plan as it is.
    if (m_nMacroIndex < 0 || m_nMacroIndex >= m_aMacros.GetSize())
        return;
    auto* pMacro = dynamic_cast<CRTrussMacroBas*>(m_aMacros[m_nMacroIndex]);
    if (pMacro == nullptr)
        return;
    if (m_nAdjustAnswer >= 0)
        vSetAdjustTrussAnswer(m_nAdjustAnswer);
    if (m_nSupportAnswer >= 0)
        vSetSupportChoiceForAll(m_nSupportAnswer);
    // The values have to be in the macro before nRunAt. If that returns 0 the finishing is
    // skipped, but the adjust answer is cleared either way.
    vSetMacroValues(*pMacro);
    const CGPoint ptAt(m_ptPos.x + ptOffset.x, m_ptPos.y + ptOffset.y, m_ptPos.z + ptOffset.z);
    if (pMacro->nRunAt(ptAt, nullptr) != 0)
    {
        CRTrussAr aTrusses;
        pMacro->vGetTrusses(aTrusses);
        vAdjustMacroTrusses(aTrusses);
    }
    vClearAdjustTrussAnswer();
}

void CRTrussMacroParser::vSetMacroValues(CRTrussMacroBas& macro) const
{
    CStringArray aItems;
    for (INT_PTR i = 0; i < m_aDims.GetSize(); ++i)
    {
        vSplitScriptArgs(m_aDims[i], aItems);
        if (aItems.GetSize() >= 2)
            macro.nSetDimByLabel(aItems[0], dScriptReal(aItems[1]));
    }
    // A label alone sends 1; label,0 sends 0; label,-1 sends nothing, so the macro keeps its own
    // value. Lines with three or more items are passed over.
    for (INT_PTR i = 0; i < m_aSwitches.GetSize(); ++i)
    {
        vSplitScriptArgs(m_aSwitches[i], aItems);
        if (aItems.GetSize() == 1)
            macro.vSetKeyedValueByLabel(aItems[0], 1);
        else if (aItems.GetSize() == 2 && nScriptInt(aItems[1]) != -1)
            macro.vSetKeyedValueByLabel(aItems[0], nScriptInt(aItems[1]));
    }
    for (INT_PTR i = 0; i < m_aParams.GetSize(); ++i)
    {
        vSplitScriptArgs(m_aParams[i], aItems);
        if (aItems.GetSize() >= 2)
            macro.vSetParam(nScriptInt(aItems[0]), nScriptInt(aItems[1]));
    }
}

void CRTrussMacroParser::vAdjustMacroTrusses(const CRTrussAr& aTrusses) const
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        const int nCount = nGetMarkCount(aTrusses, pTruss->m_strMark, 0);
        const CRTrussType& type = pTruss->m_Type;
        // Trusses of family 0, variant 0 take QTYMAIN as it stands, or QTYMAINGIRDER if they have
        // a return and the block gave one. For the others QTY is multiplied: 2 with a mark count
        // of 3 gives 6.
        if (type.m_nFamily == 0 && type.m_nVariant == 0)
            pTruss->m_nQuantity = pTruss->bHasReturn() && m_nQtyMainGirder != -1 ? m_nQtyMainGirder : m_nQtyMain;
        else
            pTruss->m_nQuantity = m_nQty * nCount;
        pTruss->vSetTypeNoActive(false);
        pTruss->m_strGroup = m_strGroup;
        pTruss->vSetLayer(m_nLayer);
        vSetMemberDepth(pTruss->m_Dimensions, 0, m_nTCDepth);
        vSetMemberDepth(pTruss->m_Dimensions, 2, m_nBCDepth);
        if (type.m_nFamily == 0)
        {
            // Hips and jacks of these kinds have their stub and horn at one
            // end only: the block's third values.
            if (type.m_nVariant == 3 || type.m_nVariant == 8)
            {
                pTruss->m_dSysHornR = m_adHorn[2];
                vSetTrussStub(pTruss, 0, m_adStub[2]);
                pTruss->vSetEndOption(0, std::fabs(m_adStub[2]) > 0.1 ? 1 : 0);
            }
            else
            {
                for (short e = 0; e < 2; ++e)
                {
                    vSetTrussStub(pTruss, e, m_adStub[e]);
                    // The stub is stored whatever its size, but the end option is turned on only
                    // beyond 0.1 in either direction: a stub of 0.05 leaves it at 0.
                    pTruss->vSetEndOption(e, std::fabs(m_adStub[e]) > 0.1 ? 1 : 0);
                }
                pTruss->m_dSysHornL = m_adHorn[0];
                pTruss->m_dSysHornR = m_adHorn[1];
            }
        }
        pTruss->m_nSystemFamily = 100;
    }
    if (m_nGableCount <= 0)
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || pTruss->m_Type.m_nFamily != 0 || pTruss->m_Type.m_nVariant != 0)
            continue;
        pTruss->vSetMultiple(1);
        pTruss->vSetMultipleCount(m_nGableCount);
        // A GABLELADDER line with a count alone stores -1 here, so the truss keeps its own
        // spacing.
        if (m_dGableSpacing > 0.0)
            pTruss->vSetSpacing(m_dGableSpacing);
        break;
    }
}

// Reads the whole block in one call, not a single line. Keys match in upper or lower case, but the
// end word must be spelt exactly. Unknown keys are skipped; a repeated key replaces its value,
// while DIM, SET and FLAG lines add up.
bool CRTrussMacroParser::bReadLine(CStdioFile& file)
{
    CString strLine;
    while (bReadScriptLine(file, strLine))
    {
        // Tested before the blanks are removed, so a semicolon marks a comment only as the very
        // first character.
        if (!strLine.IsEmpty() && strLine[0] == ';')
            continue;
        vRemoveBlanks(strLine);
        if (strLine == "TrussMacroEnd")
        {
            // The chord depths are taken from the script's state when the block ends, so what
            // counts is the setting in force at that line, not the one at vApply.
            m_nTCDepth = nGetScriptTopChordDepth();
            m_nBCDepth = nGetScriptBottomChordDepth();
            return true;
        }
        CString strKey, strValue;
        vSplitKeyValue(strLine, strKey, strValue);
        strKey.MakeUpper();
        CStringArray aItems;
        vSplitScriptArgs(strValue, aItems);
        const INT_PTR n = aItems.GetSize();
        if (strKey == "QTY")
            m_nQty = nScriptInt(strValue);
        else if (strKey == "QTYMAIN")
            m_nQtyMain = nScriptInt(strValue);
        else if (strKey == "QTYMAINGIRDER")
            m_nQtyMainGirder = nScriptInt(strValue);
        else if (strKey == "ID")
            m_nMacroIndex = nScriptInt(strValue);
        else if (strKey == "DIM")
            m_aDims.Add(strValue);
        else if (strKey == "SET")
            m_aSwitches.Add(strValue);
        else if (strKey == "FLAG")
            m_aParams.Add(strValue);
        else if (strKey == "STUB" || strKey == "HORN")
        {
            double* pd = strKey == "STUB" ? m_adStub : m_adHorn;
            // Fewer than three values leave all three as they were.
            if (n > 2)
                for (int i = 0; i < 3; ++i)
                    pd[i] = dScriptReal(aItems[i]);
        }
        else if (strKey == "POS")
        {
            if (n >= 2)
                m_ptPos = CGPoint(dScriptReal(aItems[0]), dScriptReal(aItems[1]), 0.0);
        }
        else if (strKey == "GABLELADDER")
        {
            if (n == 1)
            {
                m_nGableCount = nScriptInt(aItems[0]);
                m_dGableSpacing = -1.0;
            }
            else if (n >= 2)
            {
                m_nGableCount = nScriptInt(aItems[0]);
                m_dGableSpacing = dScriptReal(aItems[1]);
            }
        }
        else if (strKey == "GROUP")
            m_strGroup = strValue;
        else if (strKey == "ADJUSTTRUSSES")
            m_nAdjustAnswer = nAnswerIndex(strValue);
        else if (strKey == "EXTERNALSUPPORT")
            m_nSupportAnswer = nAnswerIndex(strValue);
    }
    return false;
}
