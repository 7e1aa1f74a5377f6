// Texts of the print forms: section "Frame" of the project's language file
// (with the title-block keys that fall back on others) and the sections of
// job texts that carry numbered tags.
#pragma once

#include "platform/afx/AfxString.h"

// False, with the text left alone, when the key and its fallback give nothing.
bool bGetFrameText(const CString& strKey, CString& strText);
bool bGetFrameTextFrom(const CString& strKey, const CString& strLanguageFile, CString& strText);
// Without fallback keys.
bool bGetFrameTextPlain(const CString& strKey, CString& strText);
// The key whose value a title-block key falls back on; empty for others.
CString strGetFrameFallbackKey(const CString& strKey);

// What follows the tag "<n>" up to the next tag; empty without that tag.
CString strGetTaggedSection(const CString& strText, int nNumber);
// The first non-empty tagged section of the job texts 0 to 3.
CString strGetJobTextSection(int nNumber);
