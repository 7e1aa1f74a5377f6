#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>

#include "core/RSelAr.h"
#include "runtime/ClassNames.h"
#include "runtime/CommandNames.h"
#include "runtime/TypeSelect.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"

namespace
{
// An object that reports a run-time class of the given name, as the classes
// of the other subsystems will.
class CNamedObject : public CObject
{
public:
    explicit CNamedObject(const char* pszName)
        : m_class{pszName, (int)sizeof(CNamedObject), 0xFFFF, nullptr, RUNTIME_CLASS(CObject), nullptr}
    {
    }
    CRuntimeClass* GetRuntimeClass() const override { return const_cast<CRuntimeClass*>(&m_class); }

private:
    CRuntimeClass m_class;
};

// A class without its own run-time record answers with its nearest base's.
class CPlainObject : public CObject
{
};
} // namespace

TEST(ClassNames, LookupByClassName)
{
    struct Case { const char* pszName; int nType; };
    const Case aCases[] = {
        {"CObject", 21}, {"CRWall", 2}, {"CRHelpLine", 1}, {"CRTruss", 4}, {"CRBasicTruss", 4},
        {"CRPlaneMan", 60}, {"CRPlaneAut", 36}, {"CRSelAr", 67}, {"CRSelPntAr", 68},
        {"CRCmdSel", 69}, {"CRCmdSelArea", 70}, {"RichText", 91}, {"CRAtticRoomArea", 99},
        {"CRPlaneMacro4C", 57}, {"CREllipse", 98},
        // Serialisable classes without an entry, and near misses of listed names.
        {"CRPlaneMacro1C", 0}, {"CRWallType", 0}, {"CRMeasObj", 0}, {"CRObAr", 0},
        {"crtruss", 0}, {"CRTruss ", 0},
    };
    for (const Case& c : aCases)
    {
        CNamedObject object(c.pszName);
        EXPECT_EQ(nGetObjectTypeID(&object), c.nType) << c.pszName;
    }
}

TEST(ClassNames, TableShapeAndRealClasses)
{
    std::set<std::string> aNames;
    std::set<int> aNumbers;
    for (const CRObjectTypeEntry& entry : g_aObjectTypes)
    {
        aNames.insert((LPCSTR)entry.m_strClassName);
        aNumbers.insert(entry.m_nTypeID);
    }
    EXPECT_EQ(aNames.size(), 93u);
    // 1..99 without the seven numbers that belong to no entry.
    for (int n : {22, 35, 51, 54, 65, 75, 97})
        EXPECT_EQ(aNumbers.count(n), 0u) << n;
    EXPECT_EQ(aNumbers.size(), 99u - 7u);

    EXPECT_EQ(nGetObjectTypeID(nullptr), 0);
    CRSelAr selection;
    CRSelPntAr points;
    CPlainObject plain;
    EXPECT_EQ(nGetObjectTypeID(&selection), 67);
    EXPECT_EQ(nGetObjectTypeID(&points), 68);
    EXPECT_EQ(nGetObjectTypeID(&plain), 21);
}

// A stale pointer is refused before its table of virtual operations is used:
// an object whose first word leads into memory given back to the system.
TEST(ClassNames, StalePointersGiveNoType)
{
    const size_t nPage = size_t(sysconf(_SC_PAGESIZE));
    void* pPages = mmap(nullptr, 2 * nPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pPages, MAP_FAILED);
    char* pMapped = static_cast<char*>(pPages);
    char* pGone = pMapped + nPage;
    ASSERT_EQ(munmap(pGone, nPage), 0);

    CRSelAr selection;
    alignas(CRSelAr) unsigned char aCopy[sizeof(CRSelAr)];
    std::memcpy(aCopy, static_cast<const void*>(&selection), sizeof(aCopy));
    // A bit copy of a live object keeps its type: the check refuses only
    // what cannot be read.
    EXPECT_EQ(nGetObjectTypeID(reinterpret_cast<const CObject*>(aCopy)), 67);
    void* pStaleTable = pGone + 64;
    std::memcpy(aCopy, &pStaleTable, sizeof(pStaleTable));
    EXPECT_EQ(nGetObjectTypeID(reinterpret_cast<const CObject*>(aCopy)), 0);
    // The table's first four bytes reach past the end of the mapping.
    void* pStraddling = pGone - 2;
    std::memcpy(aCopy, &pStraddling, sizeof(pStraddling));
    EXPECT_EQ(nGetObjectTypeID(reinterpret_cast<const CObject*>(aCopy)), 0);
    munmap(pMapped, nPage);
}

TEST(CommandNames, ElementNamesBindExactly)
{
    EXPECT_EQ(g_mapCmdNameToId.size(), 76u);
    std::set<int> aIds;
    for (const auto& entry : g_mapCmdNameToId)
        aIds.insert(entry.second);
    EXPECT_EQ(aIds.size(), 76u);

    // Names are exact: case, a blank or a missing letter find nothing.
    struct Case { const char* pszName; int nId; };
    const Case aCases[] = {
        {"ID_FILE_OPEN", 57601},
        {"IDM_SAVE_AS_ARCHIVE", 3112},
        {"IDS_CMDTEXTINFO_FX_SELECT", 64353},
        {"IDM_AUTOIMPORT_DXFTRUSSES", 33287},
        {"IDM_PREF", 32856},
        {"id_file_open", 0},
        {"ID_FILE_OPEN ", 0},
        {"ID_FILE_OPE", 0},
        {"", 0},
    };
    for (const Case& c : aCases)
    {
        const auto it = g_mapCmdNameToId.find(c.pszName);
        EXPECT_EQ(it == g_mapCmdNameToId.end() ? 0 : it->second, c.nId) << c.pszName;
    }
}

TEST(TypeSelect, CommandsOfTypes)
{
    struct Case { WORD nType; UINT nCommand; };
    const Case aCases[] = {
        {1, 33197}, {20, 33216}, {84, 33265}, {85, 33267}, {88, 33271}, {91, 33299},
        {95, 33365}, {97, 33390}, {99, 33295},
        // Every number without an entry follows the offset rule, listed in
        // the class table or not: the menu builder maps kinds first.
        {71, 33267}, {nMenuType(71), 33197}, {nMenuType(74), 33197},
        {75, 33271}, {0, 33196}, {22, 33218}, {100, 33296},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(nTypeSelectCommand(c.nType), c.nCommand) << c.nType;
}

// The kinds' names are those of the select-by-type menu 289 as the resource
// library gives it: a library that names them otherwise is followed, and a
// kind it has no entry for has no name (but the metal-web joists' brand).
TEST(TypeSelect, NamesComeFromTheSelectByTypeMenu)
{
    static const char* const kScript = R"(
menu 289
  popup "Type"
    item 32817 "&All"
    item 33198 "&Walls of the house..."
    item 33337 "Deck &parts"
  end
end
)";
    char err[256] = {};
    HINSTANCE hScript = KvLoadResourceScript("typeselecttest", kScript, err, sizeof(err));
    ASSERT_NE(hScript, nullptr) << err;
    const HINSTANCE hBefore = AfxGetResourceHandle();
    AfxSetResourceHandle(hScript);
    const struct
    {
        int nType;
        const char* pszEntry;
        const char* pszName;
    } aCases[] = {
        {2, "&Walls of the house...", "Walls of the house"},
        {94, "Deck &parts", "Deck parts"},
        {9, "", ""},
        {97, "", "Lumaris"},
    };
    for (const auto& c : aCases)
    {
        EXPECT_STREQ(strGetTypeSelectText(nTypeSelectCommand(WORD(c.nType))), c.pszEntry) << c.nType;
        EXPECT_STREQ(strGetObjectTypeName(c.nType), c.pszName) << c.nType;
    }
    AfxSetResourceHandle(hBefore);
    FreeLibrary(hScript);
}

TEST(TypeSelect, DisplayNamesOfTypes)
{
    vUseResourceLibrary();
    EXPECT_STREQ(strGetObjectTypeName(2), "Walls");
    EXPECT_STREQ(strGetObjectTypeName(9), "Circles");
    EXPECT_STREQ(strGetObjectTypeName(94), "Decking component");
    EXPECT_STREQ(strGetObjectTypeName(97), "Lumaris");
    EXPECT_STREQ(strGetObjectTypeName(71), "");
}
