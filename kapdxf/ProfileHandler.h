// The process-wide cache of open INI files and what it knows about the
// program it serves: its letter, its options and the wait status it shares
// with the other program of the family.
#pragma once

#include "platform/brelutils/BrelUtilsBase.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CProfileEx;

// The library's message boxes. The program installs its framework message box
// here; without one the texts go to standard error. nType carries the
// framework's MB_ flags (button set and icon).
typedef int (*KapDXFMessageBoxFn)(LPCTSTR lpszText, UINT nType);
void vSetKapDXFMessageBox(KapDXFMessageBoxFn pfnMessageBox);
int nKapDXFMessageBox(LPCTSTR lpszText, UINT nType);

class CProfileHandler : public CMTSingleton
{
public:
    enum { nMaxProfiles = 200, nOptions = 10 };
    enum { cRoof = 82, cTruss = 84, cUninitialised = 88 };
    enum { eIdle = 0, eWaiting = 1, eResolving = 2, eAllClosed = 3 };

    CProfileHandler();
    ~CProfileHandler() override;

    // Through here go all messages of the library that option 2 silences.
    int nMessageBox(LPCTSTR lpszText);
    int iFindProfile(LPCTSTR lpszPath) const;
    bool bSetWaitStatus(int nStatus);
    int nGetOtherWaitStatus() const;
    void vResolveDoubleLock();

    bool bIsInitialised() const { return m_cCalling == cRoof || m_cCalling == cTruss; }
    // The warning that no option silences.
    static void vShowNotInitialised();

    // The open profiles change only through these, which keep the index of
    // their paths in step.
    // strKey: the profile's path folded as the paths compare (vFoldText).
    void vAddProfile(CProfileEx* pProfile, std::string strKey);
    // Deletes it; the last one takes its slot. An untouched profile leaves
    // its parse behind for the next hold of the file.
    void vRemoveProfileAt(int i);
    // Forgets the kept parses too.
    void vRemoveAllProfiles();
    // The parse a closed profile of this path left, taken out of the keep;
    // null when none is kept. The path comes folded (vFoldText), as the
    // opener folds it once for its hold and its close.
    std::unique_ptr<CProfileEx> pTakeKeptParseOf(const std::string& strKey);

    CProfileEx* m_pProfiles[nMaxProfiles] = {};
    int m_nProfiles = 0;
    BYTE m_bDoubleLock = 0;
    int32_t m_nOption[nOptions] = {};
    BYTE m_cCalling = cUninitialised;

private:
    // Every cached read and write finds its profile by path: the slot of
    // each open profile by its path folded as the paths compare.
    std::unordered_map<std::string, int> m_slots;
    // The folded path of each open profile, in its slot: a hold and its
    // close, at every pass over a house's design files, folded the path
    // four times over.
    std::string m_aKeys[nMaxProfiles];
    // Changes with every change of the open profiles.
    uint64_t m_nSlotStamp;
    // The parses of profiles closed untouched, by folded path, the one let
    // go last at the end. Only a hold that reads the very bytes a parse was
    // made from takes it, so nothing kept can answer for a changed file.
    // Found by path, bounded by the memory the parses take.
    std::list<std::pair<std::string, std::unique_ptr<CProfileEx>>> m_kept;
    std::unordered_map<std::string, decltype(m_kept)::iterator> m_keptAt;
    size_t m_nKeptBytes = 0;
    void vForgetKeptAt(decltype(m_kept)::iterator it);
};

CProfileHandler* pGetProfileHandler();
