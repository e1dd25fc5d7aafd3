package com.quillo.service;

import static org.junit.jupiter.api.Assertions.assertEquals;

import org.junit.jupiter.api.Test;

class ContestRulesTest {
  @Test
  void placeholder() {
    assertEquals(1, 1);
  }
}
