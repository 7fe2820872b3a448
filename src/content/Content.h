#pragma once
// Everything a designer made, handed to the engine at start-up: the scenes with their build indices,
// the templates, the collision matrix.
namespace um {

class Engine;
class TemplateLibrary;

// Fills the library and registers every scene with the engine. Call once, before the first load.
void registerContent(Engine& engine, TemplateLibrary& library);

}  // namespace um
