// What the editor and the commands may do with a single truss, and its
// plain settings.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "trussdata/RChord.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvtrussedit
{
constexpr UINT nIdsReceiverOff = 64554;

bool bInRange(UINT n, UINT nFirst, UINT nLast) { return n >= nFirst && n <= nLast; }

// Commands that an infill section bounded by loose timber may forbid.
bool bIsSectionGuarded(UINT n)
{
    return bInRange(n, 32773, 32776) || bInRange(n, 32845, 32847) || n == 32878 || n == 32881 || n == 32888 ||
           bInRange(n, 32898, 32900) || n == 32986 || n == 33015 || n == 33016;
}

int nCommon(int nIndex)
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetCommon()->nGetInt(nIndex) : 0;
}
} // namespace kvtrussedit

bool CRTruss::bCommandEnabled(UINT nCommandId)
{
    using namespace kvtrussedit;
    // Infill sections only ever bound loose timber; until one does, nothing
    // stands in the way of the guarded commands and the section commands
    // have nothing to act on.
    if (bIsSectionGuarded(nCommandId))
        return m_Type.m_nFamily != 5 || m_arInfillSections.GetSize() == 0 || bAnySectionAllows(nCommandId);
    switch (nCommandId) {
    case 33018: case 33021: case 33022: return bAnySectionAllows(nCommandId);
    case 32885: case 32896: case 32939: case 32990: case 33001: case 33006: case 33013: case 33047: return false;
    case 33107: return m_pAux != nullptr && m_pAux->m_aManualCuts.GetSize() > 0;
    // What the user overrode is the manual transfer list: only a truss that
    // has one has something to reset.
    case 33126: return nCommon(72) != 0 && m_pAux != nullptr && m_pAux->m_aManual.GetSize() > 0;
    case 33173: return bHasDesignFile() && bHasSidedChords();
    // A truss that takes its chamfers from its mark's rule has no mirroring
    // of its own to switch.
    case 33256: return !(bTransferChamfer() && bHasChamferRule(pGetActiveDoc(), m_Type.m_nFamily, m_Type.m_nVariant));
    default: return true;
    }
}

bool CRTruss::bHasSidedChords() const
{
    if (m_aChords.GetSize() == 0)
        return true;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        if (const auto* p = dynamic_cast<const CRChord*>(m_aChords.GetAt(i)); p != nullptr && p->bIsOffsetMember(0.0))
            return true;
    return false;
}

void CRTruss::vMoveZ(double dz, CRObAr* pObjects, int)
{
    for (short i = 0; i < 2; ++i) {
        m_dEndHeight[i] += dz;
        if (!m_bEndFollowsLine[i])
            continue;
        // An end stays on its roof line only when the roof moves with it.
        CRObject* pSurface = pGetEndSurface(i);
        if (pSurface == nullptr || pObjects == nullptr || iFindInArray(*pObjects, pSurface) < 0)
            m_bEndFollowsLine[i] = 0;
    }
    if (m_Type.m_nFamily == 4 && (m_Type.m_nVariant == 1 || m_Type.m_nVariant == 2)) {
        const double dAngle = dGetAngle() + 90.0;
        const double dShift = dz * std::tan(m_dRotation * M_PI / 180.0);
        for (CGPoint& p : m_Pnt) {
            p.x += dShift * dCosDeg(dAngle);
            p.y += dShift * dSinDeg(dAngle);
        }
        m_bPlanOutlineValid = 0;
    }
}

void CRTruss::GetCentrePnt(CGPoint& ptResult)
{
    ptResult = CGPoint((m_Pnt[0].x + m_Pnt[1].x) / 2.0, (m_Pnt[0].y + m_Pnt[1].y) / 2.0,
                       (m_Pnt[0].z + m_Pnt[1].z) / 2.0);
}

CRPrintColor* CRTruss::pGetColor2() { return &pGetAuxData()->m_Color; }

void CRTruss::vSetTransferChamfer(int bTransfer)
{
    if (m_bTransferChamfer && !bTransfer)
        m_nStoredChamfer = -1;
    m_bTransferChamfer = bTransfer ? 1 : 0;
}

bool CRTruss::bGetEndCutOption(int i) { return m_pAux != nullptr && m_pAux->m_bCutOff[i] != 0; }

bool CRTruss::bGetSarking() { return m_pAux != nullptr && m_pAux->m_bSarking != 0; }

void CRTruss::vSetSarking(BYTE b) { pGetAuxData()->m_bSarking = b; }

double CRTruss::dGetHeelValue(int i) const
{
    switch (m_nHeel[i]) {
    case 5: return m_dSetting137[i];
    case 6: return m_dSetting138[i];
    default: return 0.0;
    }
}

bool CRTruss::bSetMarkState(int nState)
{
    const bool bReplaced = m_nMarkState != 0 && m_nMarkState != nState && bHasDesignFile();
    m_nMarkState = nState;
    return bReplaced;
}

bool CRTruss::bIsMonoMacroTruss() const
{
    return m_nMacroCode == 149 || m_nMacroCode == 150 || (m_nMacroCode >= 152 && m_nMacroCode <= 155);
}

void CRTruss::vSetActLTReceiver(int bReceiver)
{
    if (m_bActLTReceiver && !bReceiver) {
        CString strFormat, strMessage;
        strFormat.LoadString(kvtrussedit::nIdsReceiverOff);
        strMessage.Format(strFormat, m_strDesignName.GetString());
        if (AfxMessageBox(strMessage, MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL)
            m_bActLTReceiver = 0;
        return;
    }
    m_bActLTReceiver = bReceiver;
}

void CRTruss::vSetActLTSource(BYTE b)
{
    if (m_Type.bCanPassLoads())
        m_bActLTSource = b;
}

bool CRTruss::bDefaultEndOption(CKapDoc* pDoc) const
{
    if (m_Type.m_nFamily == 0 && m_Type.m_nVariant == 6)
        return false;
    return pDoc != nullptr && pDoc->pGetCommon()->nGetInt(74) != 0;
}

bool CRTruss::bLoadPageOption() const
{
    if (m_Type.m_nFamily != 0)
        return false;
    switch (m_Type.m_nVariant) {
    case 0: return true;
    case 1: case 2: case 3: case 5: case 8: return kvtrussedit::nCommon(65) == 1;
    default: return false;
    }
}

void CRIDTruss::vMirror()
{
    m_nEnd = short(1 - m_nEnd);
    if (m_nPly != -1 && pGetTruss() != nullptr)
        m_nPly = short(pGetTruss()->m_nPlies - 1 - m_nPly);
}

CRSteelBeamPlate* CRTruss::pGetSteelPlate() { return &pGetAuxData()->m_SteelBeamPlate; }
