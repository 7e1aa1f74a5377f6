// The truss macro switches and per-area defaults as the program INI keeps
// them: fresh defaults, the fallback to the plain sections, and saving.
#include "trussdata/tests/DesignFileTestSupport.h"

#include "app/KapApp.h"
#include "roof/RMacroManager.h"
#include "runtime/Profile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Ini() gives the test the INI path the app itself reports, and Defaults() flattens the sets so
// that one comparison covers every place and their number.
class MacroManagerTest : public DesignFileTest
{
protected:
    static CString Ini() { return CKapApp::strGetIniPath(TRUE); }
    static std::vector<int> Defaults(const CRMacroSetAr& aSets)
    {
        std::vector<int> a;
        for (INT_PTR i = 0; i < aSets.GetSize(); ++i)
            a.push_back(aSets[i]->m_nDefault);
        return a;
    }
};

TEST_F(MacroManagerTest, AFreshIniSwitchesEveryMacroOnAndNamesTheDesignCodesDefaults)
{
    CRMacroManager manager;
    for (int i = 0; i < CRMacroManager::NUM_SWITCHES; ++i)
        EXPECT_TRUE(manager.bGetSwitch(15, i)) << i;
    EXPECT_TRUE(manager.bAnyBeamMacro(15));
    EXPECT_EQ(manager.nSetSwitch(15, 64199, false), -1) << "a name id the manager does not list";

    m_doc.eDesignCode = 15;
    // The plain section must not be asked when the code's defaults exist.
    bWriteProfileString("MacroType", "TMT1", "777", Ini());
    CRMacroSetAr aSets;
    manager.vFillPrefSets(&m_doc, aSets);
    EXPECT_EQ(Defaults(aSets), (std::vector<int>{-1, 65137, 64214, 65170, 64199, 64200, -1, -1, -1, -1}));

    m_doc.eDesignCode = 4;
    CRMacroSetAr aOther;
    manager.vFillPrefSets(&m_doc, aOther);
    // Only TMT1 was written to MacroType, so place 0 reads 777 and the nine others stay -1.
    EXPECT_EQ(Defaults(aOther), (std::vector<int>{777, -1, -1, -1, -1, -1, -1, -1, -1, -1}))
        << "another code without keys of its own reads the plain section";
}

TEST_F(MacroManagerTest, ACodeSectionWithoutACountGivesWayToThePlainSection)
{
    bWriteProfileString("TrussMacros15", "Macro_3", "0", Ini());
    bWriteProfileString("TrussMacros", "Macro_5", "0", Ini());
    CRMacroManager manager;
    // Macro_3 is the key of switch 2 and Macro_5 that of switch 4, as the keys count from 1. The 0
    // under TrussMacros15 is passed over, so switch 2 stays on, while the 0 in the plain section
    // turns switch 4 off.
    EXPECT_TRUE(manager.bGetSwitch(15, 2));
    EXPECT_FALSE(manager.bGetSwitch(15, 4));
}

TEST_F(MacroManagerTest, SavedSwitchesAndDefaultsAreReadBackByTheNextRun)
{
    {
        // This manager is gone before the next one is built, so the values checked below can't
        // come from the object that saved them.
        CRMacroManager manager;
        for (int i = CRMacroManager::FIRST_BEAM_SWITCH; i <= CRMacroManager::LAST_BEAM_SWITCH; ++i)
            manager.pGetSwitches(3)->SetAt(i, 0);
        CRMacroSetAr aSets;
        for (int i = 0; i < 10; ++i)
            aSets.Add(new CRMacroSet);
        // Only place 4 gets a default; place 9 is saved as constructed and has to come back as -1.
        aSets[4]->m_nDefault = 62125;
        manager.vSaveSwitches(3, aSets);
    }
    EXPECT_EQ(strGetProfileString("TrussMacros3", "NoMacros", "", Ini()), CString("74"));
    CRMacroManager next;
    EXPECT_FALSE(next.bAnyBeamMacro(3));
    EXPECT_TRUE(next.bGetSwitch(3, 0));
    m_doc.eDesignCode = 3;
    CRMacroSetAr aRead;
    next.vFillPrefSets(&m_doc, aRead);
    EXPECT_EQ(aRead[4]->m_nDefault, 62125);
    EXPECT_EQ(aRead[9]->m_nDefault, -1);
}
} // namespace
