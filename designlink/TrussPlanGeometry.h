// Plan geometry helpers for framed members.
#pragma once

class CRTruss;

// Both end levels given, neither end following its line any more.
void vSetTrussEndLevels(CRTruss* pTruss, double dZ0, double dZ1);
