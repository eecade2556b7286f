// The real table scene running in-process on the headless backend, on a fresh data folder,
// with helpers to arrange cards and to drive the pointer.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/InputDriver.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "scene/ProcessReset.h"
#include "scene/TableScene.h"
#include "support/TempDir.h"
#include "table/Card.h"
#include "table/CardsOwner.h"
#include "table/GameManager.h"
#include "table/Hand.h"
#include "table/Lead.h"
#include "table/LevelManager.h"
#include "table/Stage.h"

namespace testing_support {

class TableFixture : public ::testing::Test {
  protected:
    TempDir data;
    engine::HeadlessBackend backend;
    std::unique_ptr<engine::Engine> engine;
    brisko::TableScene table;
    brisko::InputDriver input{
        [this](engine::PlatformEvent event) { engine->injectEvent(std::move(event)); }};

    void SetUp() override { brisko::resetProcessForTests(data.path(), 7); }
    // The engine goes first: what it writes as it ends (the analytics) belongs in the case's
    // own folder, not in the default one.
    void TearDown() override {
        table = {};
        engine.reset();
        engine::Files::setDataFolder({});
    }

    // Stored values to start from, written before the scene exists.
    void store(const char* key, int value) { engine::Settings::setInt(key, value); }

    void start() {
        engine = std::make_unique<engine::Engine>(backend);
        table = brisko::TableScene::build(*engine);
        engine->launch();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->step();
    }
    // Steps until `done` holds; false when it did not within `limit` frames.
    bool stepUntil(const std::function<bool()>& done, int limit = 36000) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            engine->step();
        }
        return done();
    }
    // Starts the scene and plays up to the first frame of the first match, deal complete.
    void startMatch() {
        start();
        ASSERT_TRUE(stepUntil([&] { return gm().IsGame; }));
    }

    brisko::GameManager& gm() { return table.gameManager(); }
    brisko::CardsOwner& pile(const std::string& name) { return *table.pile(name); }
    brisko::Stage& playerStage(int i) { return *gm().PlayerStages[static_cast<std::size_t>(i)]; }
    brisko::Stage& opponentStage(int i) {
        return *gm().OpponentStages[static_cast<std::size_t>(i)];
    }

    // Takes every card off the table, for a test to lay out as it needs.
    std::vector<brisko::Card*> gatherAll() {
        std::vector<brisko::Card*> cards;
        for (const auto& [name, owner] : table.piles())
            while (owner->HasCard())
                cards.push_back(owner->Dequeue());
        return cards;
    }
    // Removes the card of that number and suit from `cards`.
    static brisko::Card& takeCard(std::vector<brisko::Card*>& cards, int number, int suit) {
        for (auto it = cards.begin(); it != cards.end(); ++it) {
            if ((*it)->Number == number && (*it)->Suit == suit) {
                brisko::Card& card = **it;
                cards.erase(it);
                return card;
            }
        }
        throw std::logic_error("card not found");
    }
    // Puts every remaining card on `lead`, in order.
    static void stack(std::vector<brisko::Card*>& cards, brisko::CardsOwner& lead) {
        for (auto* card : cards)
            card->MoveTo(lead);
        cards.clear();
    }
    int cardsOnTable() {
        int total = 0;
        for (const auto& [name, owner] : table.piles())
            total += owner->Count();
        return total;
    }
};

// A match in progress whose cards the test lays out itself: every card starts in `cards`.
class LaidOutTableFixture : public TableFixture {
  protected:
    std::vector<brisko::Card*> cards;

    void SetUp() override {
        TableFixture::SetUp();
        startMatch();
        cards = gatherAll();
    }
    brisko::Card& put(int number, int suit, brisko::CardsOwner& owner) {
        brisko::Card& card = takeCard(cards, number, suit);
        card.MoveTo(owner);
        return card;
    }
    // Leaves every other card on the leads' bottoms, under the given tops.
    void leads(int playerTop, int opponentTop) {
        brisko::Card& p = takeCard(cards, playerTop, 0);
        brisko::Card& o = takeCard(cards, opponentTop, 2);
        stack(cards, *gm().PlayerLead);
        p.MoveTo(*gm().PlayerLead);
        o.MoveTo(*gm().OpponentLead);
    }
};

}  // namespace testing_support
