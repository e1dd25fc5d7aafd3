package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.google.gson.JsonObject;
import com.google.gson.JsonParser;
import com.quillo.social.ParseManager;
import java.util.List;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/**
 * A contest session as the game drives it, through the host's own methods and the worker
 * thread: account, start-of-day records, five games submitted, ranks, then a restart.
 */
class HostSessionTest {
  @AfterEach
  void tearDown() {
    ContestService.install(null);
  }

  static List<Object[]> session(ServiceFixture fixture, Runnable hostCalls) throws Exception {
    ContestService service = new ContestService(fixture.answers, fixture.answers::close);
    ContestService.install(service);
    hostCalls.run();
    service.shutdown(30_000);
    return fixture.host.take();
  }

  @Test
  void theStoredTotalsAreTheSumOfTheSubmittedScoresAndSurviveARestart() throws Exception {
    float[] games = {1520.5f, 980f, 2210.25f, 0f, 4470f};
    try (ServiceFixture fixture = new ServiceFixture("2026-03-10T06:30:00Z")) {
      fixture.host.take();
      List<Object[]> answers = session(fixture, () -> {
        ParseManager.GetTime();
        ParseManager.initializeParseInstallation();
        ParseManager.saveParseUser("Asha", "9876543210", 0, 0, 0, 0, 0, "na", "na", "na", "na", "na", 0, 0, 0);
        ParseManager.checkInitialDataFromCloud();
        for (float score : games) {
          ParseManager.updateUserScores(score, score, 0, 0, 12.5f, 1, 1, 0, "Asha", "9876543210", 0,
              "updateScoreAfterSession", 0, 0, 2, 0, 1, "Jio");
          ParseManager.fetchUserRanksFromServerDaily(0, -1);
          ParseManager.fetchUserRanksFromServerMonthly(0);
        }
        ParseManager.fetchNearerRanksFromServer(0, 1, -1);
      });
      String[] names = answers.stream().map(a -> (String) a[0]).toArray(String[]::new);
      assertEquals("setNetworkTime", names[0]);
      assertEquals("setInstallationID", names[1]);
      assertEquals("GetObjectIDParse", names[2]);
      assertEquals(0, answers.get(3)[1]);
      assertEquals(48, ((Object[]) answers.get(4)[1])[0]);
      double sum = 0;
      for (int g = 0; g < games.length; ++g) {
        sum += games[g];
        Object[] totals = answers.get(5 + 3 * g);
        assertEquals(46, totals[1]);
        JsonObject record = JsonParser.parseString((String) totals[4]).getAsJsonObject()
            .getAsJsonArray("UpdatedUserScore").get(0).getAsJsonObject();
        assertEquals(sum, Double.parseDouble(record.get("DAILY_SCORE").getAsString()), 1e-9);
        assertEquals(sum, Double.parseDouble(record.get("MONTHLY_SCORE").getAsString()), 1e-9);
        assertEquals(1.0f, answers.get(6 + 3 * g)[1]);
        assertEquals(1.0f, answers.get(7 + 3 * g)[1]);
      }
      assertEquals(41, answers.get(answers.size() - 1)[1]);

      fixture.restart();
      assertEquals("GetObjectIDParse", fixture.host.take().get(0)[0]);
      List<Object[]> after = session(fixture, () -> ParseManager.updateUserScores(0, 0, 0, 3, 12.5f, 0, 0, 0,
          "Asha", "9876543210", 0, "updateUserData", 1, 1, 2, 0, 1, "Jio"));
      JsonObject record = JsonParser.parseString((String) after.get(0)[4]).getAsJsonObject()
          .getAsJsonArray("UpdatedUserScore").get(0).getAsJsonObject();
      assertEquals(sum, Double.parseDouble(record.get("DAILY_SCORE").getAsString()), 1e-9);
      assertEquals("updateUserData", after.get(0)[2]);
    }
  }
}
