// The load records in section "Load" of a member's design file, their
// names in the property sheet and their common values over a selection,
// and the member's other load keys of that section.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadLine.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RLiveLoad.h"
#include "trussedit/RDesignLinks.h"

#include <cmath>
#include <cstdlib>

namespace kvloadsection
{
// Numbers from which the section and key names are made. The ones ending in Own and Names are the
// start of a run: an index, load number or kind is added to them.
constexpr UINT nSectionLoad = 62677;
constexpr UINT nKeyDeadNo = 62697;
constexpr UINT nKeyDeadLine = 62698;
constexpr UINT nKeyDeadOwn = 62693;
constexpr UINT nKeyLiveNo = 62704;
constexpr UINT nKeyLiveLine = 62705;
constexpr UINT nKeyLiveOwn = 61934;
constexpr UINT nDeadKindNames = 62736;
constexpr UINT nMemberKindNames = 62767;
// 1.2 as single precision gives it, the factor older lines lack.
const double dDefaultFactor = double(1.2f);

// The first record that yields a value sets dValue, and the later ones are compared with it, not
// with one another. At a tolerance of 1.0 the values 10, 10.8 and 9.3 therefore count as common,
// with 10 as the result. Without a usable record the answer is true and dValue stays as the caller
// set it.
template <class Record, class Fn>
bool bCommon(const CObArray& aRecords, Fn fnValue, double dTolerance, double& dValue)
{
    bool bFirst = true;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i) {
        const auto* pRecord = dynamic_cast<const Record*>(aRecords[i]);
        double d = 0.0;
        // The cast gives null for a null entry as well as for a record of another class; both are
        // passed over, as is a record that lacks the value asked for.
        if (pRecord == nullptr || !fnValue(*pRecord, d))
            continue;
        if (bFirst) {
            dValue = d;
            bFirst = false;
        }
        else if (std::fabs(d - dValue) > dTolerance)
            return false;
    }
    return true;
}
} // namespace kvloadsection

bool bDeadLoadFactorWanted() { return bCodeWantsDeadLoadFactor(); }

CString CRDeadLoad::strGetItemName(int nLoadNo) const
{
    // With own values the load number itself picks the name, its sign dropped. Otherwise the name
    // comes from the member kind of the entry with that number, apart from 999, which has a fixed
    // name.
    if (m_bOwnValues)
        return strDesignText(kvloadsection::nDeadKindNames + UINT(std::abs(nLoadNo)));
    if (nLoadNo == 999)
        return strDesignText(kvloadsection::nDeadKindNames + 3);
    CString strName;
    // The search runs on after a match, so among entries with the same number the last one gives
    // the name. A number not in the list gives an empty name.
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i)
        if (pItemAt(int(i))->m_nLoadNo == nLoadNo) {
            const int nKind = pItemAt(int(i))->m_nMemberKind;
            strName = nKind > 0 ? strDesignText(kvloadsection::nMemberKindNames + UINT(nKind)) : CString();
        }
    return strName;
}

void CRDeadLoad::vExchangeDesignFile(bool bWrite, LPCTSTR pszFile)
{
    using namespace kvloadsection;
    const CString& strSection = strDesignText(nSectionLoad);
    if (!bWrite) {
        // The list is emptied before the flag is looked at, so a record with own values leaves
        // this read without entries.
        vRemoveAll();
        if (m_bOwnValues)
            return;
        const int nCount = iGetProfileInt(strSection, strDesignText(nKeyDeadNo), 0, pszFile);
        CStringArray aItems;
        for (long long i : aNumberedDesignKeys(strSection, nKeyDeadLine, pszFile, nCount)) {
            const int nItems = nSplitDesignItems(
                strReadDesignKey(strSection, strNumberedDesignKey(nKeyDeadLine, int(i)), "", 79, pszFile), aItems);
            // An older line has three fields and no factor. Adding the text 1.2 makes it four, so
            // "1,2,20" passes the test below as "1,2,20,1.2"; a line of any other length is
            // dropped.
            if (nItems == 3)
                aItems.Add("1.2");
            if (aItems.GetSize() != 4)
                continue;
            vAddItem(std::atoi(aItems[0]), std::atoi(aItems[1]), dReadAtof(aItems[2]), dReadAtof(aItems[3]));
        }
        return;
    }
    CProfileSectionWrites writes(pszFile);
    vAddDesignFileKeys(writes);
}

void CRDeadLoad::vAddDesignFileKeys(CProfileSectionWrites& writes) const
{
    using namespace kvloadsection;
    // An inactive record adds no keys at all. Its state still reaches the file through DeadActive,
    // which vExchangeLoadSection writes itself.
    if (!m_bActive)
        return;
    const CString& strSection = strDesignText(nSectionLoad);
    const bool bFactor = bDeadLoadFactorWanted();
    // The records' keys, made from them alone.
    if (!m_bOwnValues) {
        vAddDesignFormat(writes, strSection, strDesignText(nKeyDeadNo), "%d", nGetCount());
        for (int i = 0; i < nGetCount(); ++i) {
            const CRDead* p = pItemAt(i);
            // The design code decides whether a line has four fields or three. A line written
            // without the factor comes back with 1.2 on reading. The load loses its fraction
            // either way: 20.9 is written as 20.
            if (bFactor)
                vAddDesignFormat(writes, strSection, strNumberedDesignKey(nKeyDeadLine, i + 1), "%d,%d,%d,%f",
                                 p->m_nLoadNo, p->m_nMemberKind, int(p->m_dLoad), p->m_dFactor);
            else
                vAddDesignFormat(writes, strSection, strNumberedDesignKey(nKeyDeadLine, i + 1), "%d,%d,%d",
                                 p->m_nLoadNo, p->m_nMemberKind, int(p->m_dLoad));
        }
        return;
    }
    // Four keys are all there is room for: nKeyDeadOwn + 4 is 62697, which is already nKeyDeadNo.
    // These values keep their fraction, unlike those of the numbered lines.
    for (int i = 0; i < nGetCount() && i < 4; ++i) {
        const int nLoadNo = pItemAt(i)->m_nLoadNo;
        const CString& strOwnKey = strDesignText(nKeyDeadOwn + UINT(i));
        if (bFactor)
            vAddDesignFormat(writes, strSection, strOwnKey, "%f,%f", dGetLoad(nLoadNo), dGetFactor(nLoadNo));
        else
            vAddDesignFormat(writes, strSection, strOwnKey, "%f", dGetLoad(nLoadNo));
    }
}

CString CRLiveLoad::strGetCaseName(int nCase) const
{
    if (nCase < 1 || nCase > 6)
        return CString();
    const CString strCodeFile = strGetActiveCodeFile();
    const CDesignKeyText strFormat("Live", "Desc", "", 79, strCodeFile);
    CString strName;
    // The text under Desc serves as the format that takes the group number. Case 4 gives (4 + 1) /
    // 2 = 2 and, being even, the word under Free; an odd case takes the one under Locked.
    strName.Format(strFormat, (nCase + 1) / 2);
    return strName + " " + strReadDesignKey("Live", nCase % 2 == 1 ? "Locked" : "Free", "", 79, strCodeFile);
}

void CRLiveLoad::vExchangeDesignFile(bool bWrite, LPCTSTR pszFile, int nDefaultActive)
{
    using namespace kvloadsection;
    const CString& strSection = strDesignText(nSectionLoad);
    if (!bWrite) {
        vRemoveAll();
        if (m_bOwnValues)
            return;
        const int nCount = iGetProfileInt(strSection, strDesignText(nKeyLiveNo), 0, pszFile);
        CStringArray aItems;
        for (long long i : aNumberedDesignKeys(strSection, nKeyLiveLine, pszFile, nCount)) {
            const int nItems = nSplitDesignItems(
                strReadDesignKey(strSection, strNumberedDesignKey(nKeyLiveLine, int(i)), "", 79, pszFile), aItems);
            // No factor is filled in here as it is for dead loads: a line of three fields is
            // skipped.
            if (nItems < 4)
                continue;
            // A fifth field decides for its own line. "1,2,20,1.6" has none and follows
            // nDefaultActive, so it is active for 1 and off for 0 or -1, while "1,2,20,1.6,1" is
            // active in each case.
            const bool bActive = nItems >= 5 ? std::atoi(aItems[4]) != 0 : nDefaultActive != -1 && nDefaultActive != 0;
            vAddItem(std::atoi(aItems[0]), std::atoi(aItems[1]), dReadAtof(aItems[2]), dReadAtof(aItems[3]), bActive);
        }
        return;
    }
    CProfileSectionWrites writes(pszFile);
    vAddDesignFileKeys(writes);
}

void CRLiveLoad::vAddDesignFileKeys(CProfileSectionWrites& writes) const
{
    using namespace kvloadsection;
    const CString& strSection = strDesignText(nSectionLoad);
    // The records' keys, made from them alone.
    if (!m_bOwnValues) {
        vAddDesignFormat(writes, strSection, strDesignText(nKeyLiveNo), "%d", nGetCount());
        for (int i = 0; i < nGetCount(); ++i) {
            const CRLive* p = pItemAt(i);
            // All five fields are written, so reading such a line back does not depend on the
            // section's LiveActive key. The load is cut to a whole number.
            vAddDesignFormat(writes, strSection, strNumberedDesignKey(nKeyLiveLine, i + 1), "%d,%d,%d,%f,%i",
                             p->m_nGroup, p->m_nKind, int(p->m_dLoad), p->m_dFactor, p->m_bActive ? 1 : 0);
        }
        return;
    }
    // The loop counts case numbers, not positions in the list, and the getters find the entry. A
    // case without one is written with load 0, factor 0 and flag 0.
    for (int nCase = 1; nCase <= nGetCount() && nCase <= 6; ++nCase)
        vAddDesignFormat(writes, strSection, strDesignText(nKeyLiveOwn + UINT(nCase - 1)), "%d,%f,%i",
                         int(dGetLoad(nCase)), dGetFactor(nCase), bIsActive(nCase) ? 1 : 0);
}

bool bCommonDeadActive(const CObArray& aRecords)
{
    double dFlag = 0.0;
    // The answer tells whether the flags agree, not what they are; the common flag stays in dFlag
    // and is dropped. A selection without dead load records counts as agreeing.
    return kvloadsection::bCommon<CRDeadLoad>(
        aRecords, [](const CRDeadLoad& r, double& d) { d = r.m_bActive; return true; }, 0.0, dFlag);
}

bool bCommonDeadFactor(int nLoadNo, const CObArray& aRecords, double& dValue)
{
    return kvloadsection::bCommon<CRDeadLoad>(
        aRecords,
        [nLoadNo](const CRDeadLoad& r, double& d) { d = r.dGetFactor(nLoadNo); return r.bHasItem(nLoadNo); }, 1.0,
        dValue);
}

bool bCommonDeadLoad(int nLoadNo, const CObArray& aRecords, double& dValue)
{
    // The value is fetched before the record is asked whether it has the load, which does no harm
    // because bCommon ignores d when the function returns false. Loads of 20 and 21 still agree,
    // 20 and 21.1 do not.
    return kvloadsection::bCommon<CRDeadLoad>(
        aRecords, [nLoadNo](const CRDeadLoad& r, double& d) { d = r.dGetLoad(nLoadNo); return r.bHasItem(nLoadNo); },
        1.0, dValue);
}

bool bCommonLiveActive(int nCase, const CObArray& aRecords, bool& bActive)
{
    double dFlag = 0.0;
    const bool bSame = kvloadsection::bCommon<CRLiveLoad>(
        aRecords, [nCase](const CRLiveLoad& r, double& d) { d = r.bIsActive(nCase) ? 1 : 0; return r.bHasCase(nCase); },
        0.0, dFlag);
    // bActive is written when the flags agree and left alone otherwise. If no record has the case,
    // dFlag is still 0, so the result is true with bActive false.
    if (bSame)
        bActive = dFlag != 0.0;
    return bSame;
}

bool bCommonLiveFactor(int nCase, const CObArray& aRecords, double& dValue)
{
    // Factors of 1.2 and 1.205 count as the same, and the first record's 1.2 is what the caller
    // gets.
    return kvloadsection::bCommon<CRLiveLoad>(
        aRecords, [nCase](const CRLiveLoad& r, double& d) { d = r.dGetFactor(nCase); return r.bHasCase(nCase); },
        0.01, dValue);
}

bool bCommonLiveLoad(int nCase, const CObArray& aRecords, double& dValue)
{
    return kvloadsection::bCommon<CRLiveLoad>(
        aRecords, [nCase](const CRLiveLoad& r, double& d) { d = r.dGetLoad(nCase); return r.bHasCase(nCase); }, 1.0,
        dValue);
}

void CRTruss::vSetConstrDeadMode(int nMode)
{
    // A mode outside -1 to 1 is dropped and the earlier one stays. The read of the design file
    // relies on this, as it passes the key's number on unchecked.
    if (nMode >= -1 && nMode <= 1)
        m_nConstrDeadMode = nMode;
}

void CRTruss::vSetDeadUplift(int i, double dValue)
{
    if (i < 0 || i > 1)
        return;
    // The comparison needs the old value, so it comes before the assignment. A change of 0.05 is
    // stored but keeps the design state; one of 0.5 resets it. Index 0 belongs to the key
    // DeadUL_TC, index 1 to DeadUL_BC.
    const bool bChanged = std::fabs(m_dDeadUplift[i] - dValue) > 0.1;
    m_dDeadUplift[i] = dValue;
    if (bChanged)
        vResetDesignState();
}

void CRTruss::vExchangeLoadSection(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    using namespace kvloadsection;
    if (pDoc == nullptr)
        return;
    const bool bWrite = nDirection != 0;
    const CString& strSection = strDesignText(nSectionLoad);

    if (bWrite) {
        // The truss's keys in memory (the design code's rules come from its
        // own file) and the load records' after them, in one run of the
        // section: nothing between them reads the file, and each run
        // written apart looked for the file and its section again.
        CProfileSectionWrites writes(pszFile);
        writes.vAdd(strSection, "CCActive", m_bLoadCCActive ? "1" : "0");
        const int nCC = int(dGetLoadCC());
        // The spacing is cut to a whole number, and a result of 0 is written as 1: a spacing of
        // 0.6 becomes 0 and then 1. The read below takes care not to put that 1 back over the
        // smaller spacing.
        vAddDesignFormat(writes, strSection, "CC", "%d", nCC == 0 ? 1 : nCC);
        if (bIsUKCode(pDoc->eDesignCode))
            vAddDesignFormat(writes, strDesignText(64183), "TankLoad", "%f", m_dTankLoad);
        vAddDesignFormat(writes, strSection, "Dead_Constr", "%d", m_nConstrDeadMode);
        writes.vAdd(strSection, "DeadActive", m_DeadLoad.m_bActive ? "1" : "0");
        m_DeadLoad.vAddDesignFileKeys(writes);
        // LiveActive is given no value, since the live lines that follow carry their own flags.
        // The read consults it for lines of four fields.
        writes.vAdd(strSection, "LiveActive", nullptr);
        m_LiveLoad.vAddDesignFileKeys(writes);
        const SCodeUpliftAndGableWind rules = CodeUpliftAndGableWind();
        if (rules.bDeadUplift) {
            writes.vAdd(strSection, "Uplift", m_bDeadUplift ? "1" : "0");
            // The two uplift values are written while uplift is on. When their keys are missing,
            // the read falls back on the values in memory.
            if (m_bDeadUplift) {
                vAddDesignFormat(writes, strSection, "DeadUL_TC", "%f", m_dDeadUplift[0]);
                vAddDesignFormat(writes, strSection, "DeadUL_BC", "%f", m_dDeadUplift[1]);
            }
        }
        if (pDoc->nGetCommonInt(196) == 1)
            vAddDesignFormat(writes, strSection, "IntJoist", "%.2f", m_dIntJoist);
        if (rules.bGableWind)
            vAddDesignFormat(writes, strSection, "GableWind", "%d", m_nGableWind);

        // A roving load on any member of the same design reaches all of them.
        const bool bHoist2021 = bUseHoistDesign2021();
        // With such a design index the key Roving is left out; the keys gathered up to here are
        // not affected.
        if (bHoist2021 && pDoc->pGetDesignLinks()->m_nDesignIndex >= 0)
            return;
        CObArray aSame;
        if (bHoist2021)
            vGetTrussesByZqpName(*pDoc->pGetTrussAr(), m_strDesignName, aSame);
        else
            vGetTrussesByMark(*pDoc->pGetTrussAr(), m_strMark, aSame);
        // The truss's own load is asked for when the search finds no trusses at all. Otherwise the
        // list decides, and the loop ends at the first truss that has a roving load.
        bool bRoving = aSame.GetSize() == 0 && bHasRovingLoad();
        for (INT_PTR i = 0; i < aSame.GetSize() && !bRoving; ++i)
            if (auto* pOther = dynamic_cast<CRTruss*>(aSame[i]))
                bRoving = pOther->bHasRovingLoad();
        // A roving load found on another truss counts here when this one can carry it too. The
        // test is made after one has been found, so it is skipped for designs without any.
        bRoving = bRoving && bCanCarryRovingLoad(*this, CRHoistLoadLine::LEVEL_CEILING);
        vAddDesignFormat(writes, strSection, "Roving", "%d", bRoving ? 1 : 0);
        return;
    }

    m_bLoadCCActive = iGetProfileInt(strSection, "CCActive", 1, pszFile);
    const CDesignKeyText strCC(strSection, "CC", "", 79, pszFile);
    if (!strCC.bIsEmpty()) {
        const double dCC = dReadAtof(strCC);
        // A spacing below 1 is a factor of the project's spacing; the file's
        // 1 for it must not replace it.
        if (m_dLoadCC > 0.9 || dCC > 1.1)
            m_dLoadCC = dCC;
    }
    if (bIsUKCode(pDoc->eDesignCode)) {
        // The default is a value and not a sign to skip: a file without the key sets the tank load
        // to -1, while a key with empty text leaves it unchanged.
        const CDesignKeyText strTank(strDesignText(64183), "TankLoad", "-1", 80, pszFile);
        if (!strTank.bIsEmpty())
            m_dTankLoad = dReadAtof(strTank);
    }
    vSetConstrDeadMode(iGetProfileInt(strSection, "Dead_Constr", -1, pszFile));
    m_DeadLoad.m_bActive = iGetProfileInt(strSection, "DeadActive", 1, pszFile);
    m_DeadLoad.vExchangeDesignFile(false, pszFile);
    // Read ahead of the live lines because it supplies the flag of those with four fields. A
    // missing key gives -1, which counts as off.
    const int nLiveActive = iGetProfileInt(strSection, "LiveActive", -1, pszFile);
    m_LiveLoad.vExchangeDesignFile(false, pszFile, nLiveActive);
    const SCodeUpliftAndGableWind rules = CodeUpliftAndGableWind();
    if (rules.bDeadUplift) {
        m_bDeadUplift = iGetProfileInt(strSection, "Uplift", m_bDeadUplift, pszFile);
        // The value in memory serves as the default, so a file without the key changes nothing
        // that matters: the trip through six decimals moves the value by far less than the 0.1 at
        // which vSetDeadUplift resets the design state.
        CString strDefault;
        strDefault.Format("%f", m_dDeadUplift[0]);
        vSetDeadUplift(0, dReadAtof(CDesignKeyText(strSection, "DeadUL_TC", strDefault, 80, pszFile)));
        strDefault.Format("%f", m_dDeadUplift[1]);
        vSetDeadUplift(1, dReadAtof(CDesignKeyText(strSection, "DeadUL_BC", strDefault, 80, pszFile)));
    }
    // Unlike the uplift values, this one does not survive a missing key: it becomes 0.
    m_dIntJoist = dReadAtof(CDesignKeyText(strSection, "IntJoist", "0", 80, pszFile));
    if (rules.bGableWind)
        m_nGableWind = iGetProfileInt(strSection, "GableWind", 0, pszFile);
}
