// Section "General" of a member's design file: plies and width, noggin and
// blocking sizes, ids, quantities, attic and room data, treatment and
// splices; read back, the values the design program may have changed.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "designlink/RSignIn.h"
#include "designlink/TrussLists.h"
#include "loads/RTrussAuxData.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RExchangeSections.h"

#include <cmath>
#include <cstdlib>

namespace kvgeneral
{
// Exchanges the general values of a member with its design file, the direction deciding which way.
// Writing gathers keys in a batch, which is flushed before the quantity keys are written
// separately. Reading takes back plies and width first, since a changed ply count also changes
// quantities, and then the remaining values. A changed ply count or a clearly changed width puts
// the member on the document's list of changed trusses and invalidates its plan outline.
constexpr UINT nSection = 63110;
constexpr UINT nKeyDepth = 62888;
constexpr UINT nKeyTypeNoActive = 62967;
constexpr UINT nKeyIndividual = 64148;
constexpr UINT nKeyTypeNo = 62940;

// The names of the designer and the approver count only while users sign in.
bool bUserSignInEnabled()
{
    const CRSignSettings* pSettings = pGetSignSettings();
    return pSettings != nullptr && pSettings->m_nActive != 0;
}

void vAddChangedTruss(CKapDoc* pDoc, CRTruss* pTruss)
{
    CRTrussAr* pChanged = pDoc->pGetChangedTrussAr();
    // The mark is added only with a newly listed truss, so repeated changes do not repeat the
    // name.
    if (bAddUnique(*pChanged, pTruss))
        pChanged->m_aNames.Add(pTruss->m_strMark);
}
} // namespace kvgeneral

// The width is cut to whole units: 3 plies of 47.6 give "3,47".
CString CRTruss::strDepthValue() const { return strDesignFormat("%d,%d", int(m_nPlies), int(m_dWidth)); }

void CRTruss::vWritePliesKey(CKapDoc* pDoc) const
{
    using namespace kvgeneral;
    vWriteDesignKey(strDesignText(nSection), strDesignText(nKeyDepth), strDepthValue(), pDoc);
}

void CRTruss::vExchangeGeneralSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile, UINT nOptions, int bKeepPlies)
{
    using namespace kvgeneral;
    if (pDoc == nullptr)
        return;
    const CString& strSection = strDesignText(nSection);
    if (nDirection != 0) {
        // The section's keys are made from the truss in memory; the
        // quantity keys write the file themselves, after the keys before them.
        CProfileSectionWrites writes(pszFile);
        writes.vAdd(strSection, strDesignText(nKeyDepth), strDepthValue());
        if (m_Type.m_nFamily == 5) {
            if (m_Type.m_nVariant == 16 || m_Type.m_nVariant == 19) {
                vAddDesignFormat(writes, strSection, "NogginInfillThick", "%.0f", m_dWidth);
                vAddDesignFormat(writes, strSection, "NogginInfillDepth", "%d",
                                 m_Dimensions.nGetDim(m_Type.m_nVariant == 16 ? 48 : 49));
            }
            else if (m_Type.m_nVariant == 20) {
                vAddDesignFormat(writes, strSection, "BlockingThick", "%.0f", m_dWidth);
                vAddDesignFormat(writes, strSection, "BlockingDepth", "%d", m_Dimensions.nGetDim(50));
            }
        }
        // "1" also covers a member that does not use its own quantity, not only one whose type
        // number is inactive.
        writes.vAdd(strSection, strDesignText(nKeyTypeNoActive), bTypeNoActive() || !bUseOwnQuantity() ? "1" : "0");
        vAddDesignFormat(writes, strSection, "ID", "%d", m_nUniqueId);
        // Compares the exact runtime class name, so a class derived from CRBasicTruss with its own
        // runtime class gives "0".
        const bool bBasic = CString(GetRuntimeClass()->m_lpszClassName) == "CRBasicTruss";
        writes.vAdd(strSection, strDesignText(nKeyIndividual), bBasic ? "1" : "0");
        writes.bWrite();
        vWriteQuantityKeys(pDoc, pszFile, nOptions);
        vAddDesignFormat(writes, strSection, "Attic", "%d", m_nDormer);
        vAddDesignFormat(writes, strSection, "Room", "%d,%.1f,%.1f,%.1f,%d,%.1f", int(m_nAtticRoom),
                         m_dAtticRoomWidth, m_dAtticRoomDim, m_dAtticRoomVertical, m_bAtticRoomVertical ? 1 : 0,
                         m_dAtticRoomHeight2);
        vAddDesignFormat(writes, strSection, "Treat", "%i", int(m_nTreatment));
        vAddDesignFormat(writes, strSection, "Splice", "%i", int(m_nSplice));
        vAddDesignFormat(writes, strSection, "SplicePin", "%i",
                         bIsEurocodeGBOrIS(pDoc->eDesignCode) ? 4 : int(m_nSplicePin));
        return;
    }

    CDesignKeyItems aItems;
    // Both parts must be present; otherwise plies and width stay as they are.
    if (aItems.nRead(strSection, strDesignText(nKeyDepth), "", 79, pszFile, CDesignKeyItems::eTrimmed) == 2) {
        const short nOldPlies = m_nPlies;
        bool bPliesChanged = false;
        // With bKeepPlies set, the ply count in the file is ignored, but the width is still taken.
        if (!bKeepPlies) {
            const int nPlies = std::atoi(aItems[0]);
            if (nPlies != nOldPlies) {
                bPliesChanged = true;
                // The count stays per ply, and the totals of the trusses
                // sharing its design follow.
                if (bHasFixedCount())
                    vScaleFixedCount(pDoc, this, nPlies);
                else if (bTypeNoActive() && nOldPlies != 0)
                    m_nQuantity = nGetQuantity() * nPlies / nOldPlies;
            }
            // Set after the quantities are scaled, while the member still held its old ply count.
            vSetPlies(short(nPlies), false);
        }
        const double dWidth = dReadAtof(aItems[1]);
        const double dOldWidth = m_dWidth;
        vSetWidth(dWidth, false);
        // The tolerance absorbs the cut made on writing: 47.6 comes back as 47, a difference of
        // 0.6, and does not count as a change.
        if (std::fabs(dWidth - dOldWidth) > 1.0 || bPliesChanged) {
            kvgeneral::vAddChangedTruss(pDoc, this);
            m_bPlanOutlineValid = 0;
        }
    }
    const CDesignKeyText strTypeNo(strSection, strDesignText(nKeyTypeNo), "", 80, pszFile);
    const int nDivisor = pDoc->nGetCommonInt(155);
    // The file's number is divided in integers, so 7 with a divisor of 2 gives 3. A zero divisor
    // or an empty key leaves the quantity alone.
    if (bUseOwnQuantity() && !strTypeNo.bIsEmpty() && nDivisor != 0 && !bTypeNoActive())
        m_nQuantity = std::atoi(strTypeNo) / nDivisor;
    pGetAuxData()->m_nRegen = iGetProfileInt(strSection, "Regen", 0, pszFile);
    const CDesignKeyText strAttic(strSection, "Attic", "", 79, pszFile);
    if (!strAttic.bIsEmpty())
        vSetDormer(std::atoi(strAttic));
    m_bJoistAttic = iGetProfileInt("Tralvek", "QvnAttic", 0, pszFile) != 0 ? 1 : 0;
    // The key may hold fewer values than are written now, and each count takes only what it fully
    // covers. "1,3000,2400,300,1" has five parts, so 300 serves as both the vertical and the
    // second height; a sixth part would replace the latter.
    const int nRoom = aItems.nRead(strSection, "Room", "", 79, pszFile, CDesignKeyItems::eTrimmed);
    if (nRoom >= 1)
        m_nAtticRoom = short(std::atoi(aItems[0]));
    if (nRoom >= 3) {
        m_dAtticRoomWidth = dReadAtof(aItems[1]);
        m_dAtticRoomDim = dReadAtof(aItems[2]);
    }
    if (nRoom >= 5) {
        m_dAtticRoomVertical = m_dAtticRoomHeight2 = dReadAtof(aItems[3]);
        m_bAtticRoomVertical = std::atoi(aItems[4]) == 1 ? 1 : 0;
    }
    if (nRoom >= 6)
        m_dAtticRoomHeight2 = dReadAtof(aItems[5]);
    m_nTreatment = short(iGetProfileInt(strSection, "Treat", -1, pszFile));
    if (bUserSignInEnabled()) {
        vReadDesignKey(strSection, "ApprovedBy", "", 80, pszFile, m_strApprovedBy);
        m_bApproved = 1;
        vReadDesignKey(strSection, "DesignedBy", "", 80, pszFile, m_strDesignedBy);
    }
    m_nSplice = short(iGetProfileInt(strSection, "Splice", -1, pszFile));
    // Read only while a value is set. A missing key gives 0, and later reads then leave the value
    // at 0.
    if (m_nSplicePin != 0)
        m_nSplicePin = short(iGetProfileInt(strSection, "SplicePin", 0, pszFile));
}
