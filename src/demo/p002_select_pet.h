#pragma once
// P002SelectPet: the pet picker, built from its layout file: a paging list of
// pets bobbing in place, three to a page; a tap on one shows it large with its
// name. The choice is kept in the settings store for the next visit.

#include <optional>
#include <string>

#include "eng/base/vec2.h"
#include "shell/p_base.h"

class ZoScrollLayer;

class P002SelectPet : public PBase {
 public:
  static constexpr int kGameNumber = 2;
  static constexpr const char* kLayoutFile = "game/json/p002_selectPet.json";
  static constexpr const char* kChoiceKey = "demoPetChoice";
  static constexpr int kPetCount = 5;

  static P002SelectPet* create(void* sceneParam) {
    return eng::createAutoreleased<P002SelectPet>(sceneParam);
  }
  // Preloads the layout's images while the loading panel shows.
  static void preload();
  using PBase::init;
  bool init(void* sceneParam) override;
  [[nodiscard]] int getGameNumber() const override { return kGameNumber; }

  // Shows the pet (0 to kPetCount - 1) large and keeps the choice; others are ignored.
  void choosePet(int index);
  [[nodiscard]] int getChosenPet() const { return chosenPet_; }
  [[nodiscard]] ZoScrollLayer* getPetList() const;

 private:
  [[nodiscard]] static std::string petFile(int index);
  void makePetsChoosable();
  static void startBobbing(eng::Node* pet, float delay);

  int chosenPet_ = 0;
  std::optional<eng::Vec2> choiceHome_;  // where the layout puts the large pet
};
