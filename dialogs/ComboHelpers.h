// Combo helpers for the project's design location.
#pragma once

#include "platform/afx/AfxString.h"

class CComboBox;
class CWnd;

// Selects the first entry that begins with the text, entry 0 when none
// does; returns the index selected.
int nSelectComboString(CComboBox* pCombo, LPCTSTR lpszText);
// The design-code text for a location that is not set.
bool bIsLocationNotSet(const CString& strLocation);
// Selects the active project's design location in the combo; true when
// the location is set. Without an active project nothing is selected and
// the answer is true. The edit is the location's text field of the page.
bool bSelectDesignLocation(CComboBox* pCombo, CWnd* pEdit);
// Snow and wind values of a design location: none are known to this
// program, so the answer is always false and the values stay as they were.
bool bLookupSnowWindValues(const CString& strLocation, int nKind, double& dSnow, double& dWind, int nReserved);
