#pragma once
// The start of the units every program of the system has, Datrano included: the utility unit
// (Init_Unit098_Global), then the current user and the rights list, each by its own Init_
// routine. Vantiko's main window goes on with the core's units (core::startCoreUnits).
namespace core {
void startBaseUnits();
} // namespace core
