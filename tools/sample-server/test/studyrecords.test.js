'use strict';
// Favourites and their folders, notes, error reports and wrong-book
// removals on questions and lessons: kept per user, seen by the next
// request, and refused as the client must be able to show.
const assert = require('node:assert/strict');
const { describe, it, before, after, beforeEach } = require('node:test');
const { makeKeys, startServer, postData, demoSession, control, newcomerSession } = require('../testing/helpers');
const studyrecords = require('../handlers/studyrecords');

describe('study records', () => {
  let server;
  let base;
  before(async () => {
    ({ server, base } = await startServer(makeKeys()));
  });
  after(() => server.close());
  beforeEach(() => control(base, 'POST', 'reset'));

  const post = (apiPath, params, headers) => postData(base, apiPath, params, headers);
  const newcomer = () => newcomerSession(base);
  const firstQuestion = async (headers) =>
    (await post('question/practice', { categoryIds: ['1011'], page: 1, size: '10' }, headers)).data[0];
  const stateOf = async () => (await control(base, 'GET', 'state')).json.handlers.studyrecords;
  const userRecords = async () => (await stateOf()).users['10001'];

  it('refuses every write without a session, for an unknown question or another kind of item', async () => {
    const headers = await demoSession(base);
    const question = (await firstQuestion(headers)).questionId;
    const cases = [
      ['remember/addOrCancelReme', { typ: '0', questionId: question, moduleId: '1', favoriteId: '' }, undefined, '1'],
      ['note/operateNote', { typ: '0', questionId: question, note: '记', id: '', moduleId: '1' }, undefined, '1'],
      ['correct/addCorr', { typ: '0', questionId: question, correct: '错', moduleId: '1' }, undefined, '1'],
      ['wrong/remove', { questionId: question }, undefined, '1'],
      ['remember/addOrCancelReme', { typ: '0', questionId: '999999', moduleId: '1', favoriteId: '' }, headers, '2001'],
      ['note/operateNote', { typ: '0', questionId: '', note: '记', id: '' }, headers, '2001'],
      ['correct/addCorr', { typ: '0', questionId: '999999', correct: '错' }, headers, '2001'],
      ['wrong/remove', { questionId: '999999' }, headers, '2001'],
      ['remember/addOrCancelReme', { typ: '2', questionId: question, favoriteId: '' }, headers, '2002'],
      ['remember/addOrCancelReme', { typ: '1', questionId: question, favoriteId: '' }, headers, '2001'],
      ['favorite/listFavo', {}, undefined, '1'],
      ['favorite/addFavo', { name: '错题' }, undefined, '1'],
    ];
    for (const [path, params, session, code] of cases) {
      const reply = await post(path, params, session);
      assert.equal(reply.respCode, code, `${path} ${JSON.stringify(params)}`);
      assert.ok(reply.respDesc.length > 0);
    }
    // The question reply read the demo's seeded records; nothing was added to them.
    const { users } = await stateOf();
    assert.deepEqual(Object.keys(users), ['10001'], 'nothing was written');
    const seeded = users['10001'];
    assert.deepEqual([seeded.folders.length, Object.keys(seeded.favourites).length, Object.keys(seeded.notes).length],
      [2, 3, 23]);
    assert.deepEqual(seeded.removedWrong, {});
    assert.deepEqual((await stateOf()).corrections, []);
  });

  it('adds a favourite to a folder, refuses it twice and cancels it by its id', async () => {
    const headers = await demoSession(base);
    const question = (await firstQuestion(headers)).questionId;
    const add = (favoriteId) => post('remember/addOrCancelReme', { typ: '0', questionId: question, moduleId: '3', favoriteId }, headers);

    assert.equal((await add('7')).respCode, '2006', 'no such folder');
    const added = await add('');
    assert.equal(added.respCode, '000');
    assert.match(added.respDesc, /默认收藏夹/, 'the client shows the server\'s wording');
    const [mistakes, unsorted] = (await post('favorite/listFavo', {}, headers)).data;
    assert.equal((await add(mistakes.id)).respCode, '2005', 'already a favourite');

    const remember = (await userRecords()).favourites[question];
    assert.equal(remember.favoriteId, '', 'the default folder');
    assert.equal(remember.moduleId, '3');
    assert.equal(remember.questionId, question);
    assert.ok(Number(remember.id) > 0);

    const cancel = (id) => post('remember/addOrCancelReme', { typ: '0', questionId: question, moduleId: '3', id }, headers);
    assert.equal((await cancel(String(Number(remember.id) + 1))).respCode, '2004', 'another favourite\'s id');
    assert.equal((await cancel(remember.id)).respCode, '000');
    assert.equal((await cancel(remember.id)).respCode, '2004', 'gone already');
    assert.equal((await add(unsorted.id)).respCode, '000', 'can be added again, to another folder');
    assert.equal((await userRecords()).favourites[question].favoriteId, unsorted.id);
  });

  it('lists the user\'s own folders and creates one by a name that is new, not blank and at most 16 units', async () => {
    const demo = await demoSession(base);
    const other = await newcomer();
    const list = async (headers) => (await post('favorite/listFavo', {}, headers)).data;
    const create = (name, headers = demo) => post('favorite/addFavo', { name }, headers);

    assert.deepEqual((await list(demo)).map((f) => [f.name, f.remembers]), [['真题易错', '3'], ['待整理', '0']]);
    assert.deepEqual(await list(other), [], 'a new user has only the default folder, which the client adds');
    const cases = [
      [' ', '2011'], ['', '2011'], ['言'.repeat(17), '2012'], ['真题易错', '2013'],
      ['言'.repeat(16), '000'], ['言语理解易错题', '000'], ['言语理解易错题', '2013'],
    ];
    for (const [name, code] of cases) assert.equal((await create(name)).respCode, code, JSON.stringify(name));
    assert.equal((await create('言语理解易错题')).respDesc, '收藏夹已存在');
    assert.equal((await create('真题易错', other)).respCode, '000', 'names are per user');

    const folders = await list(demo);
    assert.deepEqual(folders.map((f) => f.name), ['真题易错', '待整理', '言'.repeat(16), '言语理解易错题']);
    const question = (await firstQuestion(demo)).questionId;
    const foreign = (await list(other))[0].id;
    const file = (favoriteId) => post('remember/addOrCancelReme', { typ: '0', questionId: question, moduleId: '1', favoriteId }, demo);
    assert.equal((await file(foreign)).respCode, '2006', 'another user\'s folder');
    assert.equal((await file(folders[3].id)).respCode, '000');
    assert.equal((await userRecords()).favourites[question].favoriteId, folders[3].id);
  });

  it('files, notes and reports lessons by "resolveId" and cancels their favourites by "questionId" and "id"', async () => {
    const headers = await demoSession(base);
    const lesson = '4021';
    const added = await post('remember/addOrCancelReme', { typ: '1', resolveId: lesson, moduleId: '5', favoriteId: '' }, headers);
    assert.equal(added.respCode, '000');
    const favourite = (await userRecords()).favourites[`lesson:${lesson}`];
    assert.deepEqual([favourite.typ, favourite.resolveId, favourite.questionId], ['1', lesson, '']);
    const cancel = { typ: '1', questionId: lesson, moduleId: '5', id: favourite.id };
    assert.equal((await post('remember/addOrCancelReme', cancel, headers)).respCode, '000');
    assert.equal((await userRecords()).favourites[`lesson:${lesson}`], undefined);

    assert.equal((await post('note/operateNote', { typ: '1', resolveId: lesson, note: ' 先看主干 ', id: '', moduleId: '5' }, headers)).respCode, '000');
    const note = (await userRecords()).notes[`lesson:${lesson}`];
    assert.deepEqual([note.resolveId, note.note, note.typ], [lesson, ' 先看主干 ', '1'], 'kept as sent, spaces too');
    assert.equal((await post('correct/addCorr', { typ: '1', resolveId: lesson, correct: '例句有误', moduleId: '5' }, headers)).respCode, '000');
    assert.equal((await stateOf()).corrections[0].resolveId, lesson);

    // The review centre deletes by {"typ", "id"} alone.
    assert.equal((await post('note/operateNote', { typ: '1', id: String(Number(note.id) + 9) }, headers)).respCode, '2010');
    assert.equal((await post('note/operateNote', { typ: '1', id: note.id }, headers)).respCode, '000');
    assert.equal((await userRecords()).notes[`lesson:${lesson}`], undefined);
    assert.equal((await post('note/operateNote', { typ: '1', resolveId: 'abc', note: '记', id: '' }, headers)).respCode, '2001');
  });

  it('keeps favourites and notes per user and hands them to the question replies', async () => {
    const demo = await demoSession(base);
    const other = await newcomer();
    const question = (await firstQuestion(demo)).questionId;
    await post('remember/addOrCancelReme', { typ: '0', questionId: question, moduleId: '1', favoriteId: '' }, demo);
    await post('note/operateNote', { typ: '0', questionId: question, note: '注意转折', id: '', moduleId: '1', userChoice: '1' }, demo);
    assert.equal((await post('remember/addOrCancelReme', { typ: '0', questionId: question, moduleId: '1', favoriteId: '' }, other)).respCode, '000',
      'the other user\'s favourites are their own');

    const users = (await stateOf()).users;
    const demoRecords = users['10001'];
    const otherRecords = Object.entries(users).find(([uid]) => uid !== '10001')[1];
    assert.notEqual(demoRecords.favourites[question].id, otherRecords.favourites[question].id);
    assert.equal(otherRecords.notes[question], undefined);

    const ctxOf = (uid) => ({ session: () => ({ uid }), server: { state: { handlers: { studyrecords: { users } } } } });
    const records = studyrecords.questionRecords(ctxOf('10001'), Number(question));
    assert.equal(records.note.note, '注意转折');
    assert.equal(records.note.userChoice, '1');
    assert.equal(records.remember.id, demoRecords.favourites[question].id);
    assert.deepEqual(studyrecords.questionRecords({ session: () => null, server: { state: { handlers: {} } } }, question),
      { note: {}, remember: {} }, 'nothing without a session');
  });

  it('writes, rewrites and clears a note, refusing empty, overlong and foreign ones', async () => {
    const headers = await demoSession(base);
    const question = (await firstQuestion(headers)).questionId;
    const save = (note, id) => post('note/operateNote', { typ: '0', questionId: question, note, id, moduleId: '1', userChoice: '' }, headers);

    assert.equal((await save('   ', '')).respCode, '2008');
    assert.equal((await save('字'.repeat(3001), '')).respCode, '2009');
    assert.equal((await save('😀'.repeat(1501), '')).respCode, '2009', 'UTF-16 units, as the client counts');
    assert.equal((await save('字'.repeat(3000), '')).respCode, '000', '3000 units fit');
    const first = (await userRecords()).notes[question];

    assert.equal((await save('选项B的干扰', String(Number(first.id) + 5))).respCode, '2010', 'not this note\'s id');
    assert.equal((await save('选项B的干扰', first.id)).respCode, '000');
    const rewritten = (await userRecords()).notes[question];
    assert.equal(rewritten.id, first.id, 'the same note, rewritten');
    assert.equal(rewritten.note, '选项B的干扰');

    assert.equal((await save('', first.id)).respCode, '000', 'an empty text clears it');
    assert.equal((await userRecords()).notes[question], undefined);
  });

  it('files error reports with their text and refuses an empty one', async () => {
    const headers = await demoSession(base);
    const question = (await firstQuestion(headers)).questionId;
    const report = (correct) => post('correct/addCorr', { typ: '0', questionId: question, moduleId: '2', correct }, headers);
    assert.equal((await report(' ')).respCode, '2008');
    const accepted = await report('答案解析与选项不符');
    assert.equal(accepted.respCode, '000');
    assert.equal(accepted.respDesc, '提交成功');
    const [filed] = (await stateOf()).corrections;
    assert.deepEqual([filed.userId, filed.questionId, filed.moduleId, filed.correct], ['10001', question, '2', '答案解析与选项不符']);
  });

  it('removes a wrong answer from the wrong-question book until it is answered wrong again', async () => {
    const headers = await demoSession(base);
    const question = await firstQuestion(headers);
    const options = question.questionTitleAnswers.filter((p) => p.functionType === '2');
    const wrongChoice = String((options.findIndex((p) => p.isRight === '1') + 1) % options.length);
    const answer = (userChoice) => post('do/practice', {
      doQuestion: { id: '', moduleId: '1', categoryId: '1011', doCount: 1, doRightCount: 0 },
      doQuestionDetails: [{ categoryId: '1011', questionId: question.questionId, userChoice, isRight: 0, doTime: 5 }],
    }, headers);
    const remove = () => post('wrong/remove', { questionId: question.questionId }, headers);
    const bankAnswer = async () => (await control(base, 'GET', 'state')).json.handlers.bank.users['10001'].answers[question.questionId];
    const inBook = async () => {
      const users = (await stateOf()).users;
      const ctx = { session: () => ({ uid: '10001' }), server: { state: { handlers: { studyrecords: { users } } } } };
      return studyrecords.inWrongBook(ctx, question.questionId, await bankAnswer());
    };

    assert.equal((await remove()).respCode, '2007', 'never answered');
    await answer(wrongChoice);
    assert.equal(await inBook(), true);
    const removed = await remove();
    assert.equal(removed.respCode, '000');
    assert.equal(removed.respDesc, '删除成功');
    assert.equal((await remove()).respCode, '2007', 'removed already');

    await answer(wrongChoice);
    assert.equal((await remove()).respCode, '000', 'a new wrong answer puts it back');
  });
});
