#pragma once
// A scene that exercises the engine: shapes, a circle that moves through a trigger and
// changes colour on contact, Chinese text, and a button that counts clicks.
namespace content {

void BuildCheckScene();
int CheckSceneClicks();
int CheckSceneContacts();

}  // namespace content
