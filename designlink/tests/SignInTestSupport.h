// The user the signature tests sign in: Anna Berg, "AB", with her signature
// and initials pictures at C:\sig\anna.png and C:\sig\ab.png (the test
// writes the pictures). Undo with vDestroySignRecords.
#pragma once

#include "designlink/RSignIn.h"
#include "designlink/RSignatures.h"

inline CRSignUser* pSignInAnna()
{
    vCreateSignRecords();
    pGetSignSettings()->m_nActive = 1;
    CRSignUser* pUser = pGetSignUser();
    pUser->m_strUser = "anna";
    pUser->m_strName = "Anna Berg";
    pUser->m_strInitials = "AB";
    pUser->m_strFileName = "C:\\sig\\anna.png";
    pUser->m_strFileInitials = "C:\\sig\\ab.png";
    pUser->m_nStatus = 1;
    return pUser;
}
