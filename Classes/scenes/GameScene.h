#pragma once

#include "GUI/Game/GameRoom.h"
#include "stage/core/Scene.h"

class Form;
class GameForm;
class PersonLayer;

// A customer's visit: the room's background, the customer and the room form.
class GameScene : public stage::Scene {
  public:
    static GameScene* create();
    bool init() override;
    ~GameScene() override;
    const char* typeName() const override { return "GameScene"; }

    GameForm* getGameForm() const { return gameForm; }
    Form* getBgForm() const { return bgForm; }
    PersonLayer* getPersonLayer() const { return personLayer; }
    void ExChangeAndBgAndGameForm(int room);
    void resetGame();
    void addPopLayer(stage::Node* layer, int z);
    void AfterWaveActionToDo();
    void returnGame();
    void setToMakeupBtnVisible() {}
    void setToDressBtnVisible() {}

    // The running visit, or null when the running scene is not one.
    static GameScene* running();

  private:
    bool startVisit();
    // Puts the problems of a room on the customer and on the tools that treat them.
    void attachProblems(int room);

    PersonLayer* personLayer = nullptr;
    GameForm* gameForm = nullptr;
    Form* bgForm = nullptr;
};
